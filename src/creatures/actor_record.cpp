// The actor record of the save file: its writer (Actor::AppendRecord) and its reader
// (Actor::Restore).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "creatures/actor.h"
#include "creatures/log_book.h"
#include "creatures/records.h"
#include "utils/joined_text.h"
#include "utils/scheme.h"
#include "world/area.h"

namespace {

constexpr JoinedText kIDStrOpen = Join({"(", kIDStrKey, " "});
constexpr JoinedText kIDOpen = Join({") (", kIDKey, " "});
constexpr const char* kIDClose = ")";
constexpr JoinedText kPositionOpen = Join({"(", kPositionKey, " "});
constexpr const char* kPositionClose = ")\t\t\n";
constexpr JoinedText kExperienceOpen = Join({"\n\t\t(", kExperienceKey, " "});
constexpr JoinedText kBmOpen = Join({"\t\t(", kBmKey, " "});
constexpr JoinedText kVenomOpen = Join({"\t\t(", kVenomKey, " "});
constexpr JoinedText kLogOpen = Join({"\t\t(", kLogKey});
constexpr const char* kLogEntryLead = "\n\t\t\t";
constexpr const char* kRecordClose = "\n\t\t)";
constexpr const char* kListClose = ")\n";

// The bm and venom lists hold their container's whole Profile record; its content is what
// the container reads, so a save and load leave the tree of effects as it was.
std::string ProfileContentOf(const std::string& list) {
    return Scheme::FindCrdOf(list, kProfileKey);
}

// A container that holds objects is always written, also while its own life points are 0 (combat
// adds to a container that never had any): it is then written with the maxLP of 1 that reading
// a record without one gives it, so the record reads back to the same container.
void AppendContainer(std::string& out, DrovaObj& container) {
    const bool unwritten = container.CurLP <= 0 && container.maxLP <= 0;
    if (!unwritten || container.Contents().empty()) {
        container.AppendProfile(out, true);
        return;
    }
    const int ownMaxLP = container.maxLP;
    container.maxLP = 1;
    container.AppendProfile(out, true);
    container.maxLP = ownMaxLP;
}

}  // namespace

void Actor::AppendRecord(std::string& out) {
    CatchUpTraining();  // a settled bot's counted trainings are part of its record
    out += kIDStrOpen.View();
    Scheme::AppendQuoted(out, GetIDStr());
    out += kIDOpen.View();
    Scheme::AppendInt(out, id);
    out += kIDClose;
    // An actor not yet placed in a cell stands at 0 0 0 in the record.
    out += kPositionOpen.View();
    Scheme::AppendInt(out, location != nullptr ? location->X : 0);
    out += ' ';
    Scheme::AppendInt(out, location != nullptr ? location->Y : 0);
    out += ' ';
    Scheme::AppendInt(out, location != nullptr ? location->Z : 0);
    out += kPositionClose;
    AppendProfile(out, false);
    out += kExperienceOpen.View();
    Experience::AppendRecord(out);
    out += kListClose;
    out += kBmOpen.View();
    AppendContainer(out, bm);
    out += kListClose;
    out += kVenomOpen.View();
    AppendContainer(out, venom);
    out += kListClose;
    out += kLogOpen.View();
    // Stored trimmed as well, so the log reads the same before and after a reload.
    eventLog.ForEachTrimmed([&out](const std::string& entry, bool /*made*/) {
        out += kLogEntryLead;
        Scheme::AppendQuoted(out, entry);
    });
    out += kRecordClose;
}

void Actor::Restore(std::string text) {
    const LogBook* book = eventLog.Book();
    RestoreFrom(ReadActorRecord(std::move(text), book == nullptr ? 0 : book->KeptEntries()));
}

void Actor::RestoreFrom(const ActorRecord& record) {
    Clear();
    eventLog.assign(record.log.begin(), record.log.end());
    // Every container reads its record, an empty one too: it then has the maxLP of 1 of a
    // restored object and is saved with its contents from then on. So do the bonus-malus objects
    // in bm, which combat made without a maxLP: bm is never counted down, so they stay.
    bm.RestoreFrom(record.bm);
    venom.RestoreFrom(record.venom);
    Experience::RestoreFrom(record.experience);
    // The record holds the actor's own profile in its short form, without the qualifier: the
    // qualifier the template gave stays, also when a record written otherwise names one, which
    // the next save could not write.
    const std::string templateQualifier = Qualifier;
    DrovaObj::RestoreFrom(record.profile);
    Qualifier = templateQualifier;
    TreeChanged();
}

ActorRecord ReadActorRecord(std::string text, std::size_t keptEntries) {
    ActorRecord record;
    const std::string log = Scheme::XtractCrdOf(text, kLogKey);
    std::string_view entries = log;
    // The newest entries come first; a bounded log keeps them and drops the rest.
    while (!Scheme::strip(entries).empty() &&
           (keptEntries == 0 || record.log.size() < keptEntries)) {
        const std::size_t before = entries.size();
        std::string entry = Scheme::GetStr(entries, "");
        if (entries.size() == before) {
            break;  // no further quoted string: the rest of the list is not a log
        }
        record.log.push_back(std::move(entry));
    }
    record.bm = ReadProfileRecord(ProfileContentOf(Scheme::XtractCrdOf(text, kBmKey)));
    record.venom = ReadProfileRecord(ProfileContentOf(Scheme::XtractCrdOf(text, kVenomKey)));
    record.experience = ReadExperienceRecord(Scheme::XtractCrdOf(text, kExperienceKey));
    record.profile = ReadProfileRecord(Scheme::XtractCrdOf(text, kProfileKey));
    return record;
}

StoredEntry ReadStoredEntry(std::string entry, std::size_t keptEntries) {
    StoredEntry stored;
    stored.id = Scheme::GetInt(Scheme::FindCrdOf(entry, kIDKey), 0);
    stored.name = Scheme::GetStr(Scheme::FindCrdOf(entry, kIDStrKey), "");
    std::string position = Scheme::XtractCrdOf(entry, kPositionKey);
    stored.x = Scheme::GetInt(position, 0);
    stored.y = Scheme::GetInt(position, 0);
    stored.z = Scheme::GetInt(position, 0);
    stored.record = ReadActorRecord(std::move(entry), keptEntries);
    return stored;
}
