// Experience: practice, kill experience, improvement points, level and kill count.
#pragma once

#include <ostream>
#include <string>

#include "creatures/records.h"

class Experience {
public:
    // Reads the Experience record; an actor overrides it with its whole record.
    virtual void Restore(std::string text);
    // The Experience record appended to out, and Restore of what was read from the text.
    void AppendRecord(std::string& out) const;
    void RestoreFrom(const ExperienceRecord& record);

    // The largest level L >= 1 with 5·L·(L+1) - 10 <= ip.
    int Level() const;
    // Books a kill of victim.
    void AwardKill(const Experience& victim);
    // Moves 5 points of practice and experience into ip when the level's cost is covered;
    // returns the action points it took (2, or 0).
    int Train();
    // Whether Train would train now (and so change the record).
    bool CanTrain() const;

    int pxp = 0;
    int xp = 0;
    int ip = 0;
    int levelPoints = 0;
    int nrKill = 0;

protected:
    // Only ever part of an Actor, never deleted through this base.
    ~Experience() = default;
};
