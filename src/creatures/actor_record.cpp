// The actor record of the save file: its writer (Actor::Save) and its reader (Actor::Restore).
#include <string_view>

#include "creatures/actor.h"
#include "utils/scheme.h"
#include "world/area.h"

namespace {

const char* const kIDStrOpen = "(IDStr ";
const char* const kIDOpen = ") (ID ";
const char* const kIDClose = ")";
const char* const kPositionOpen = "(Position ";
const char* const kPositionClose = ")\t\t\n";
const char* const kExperienceOpen = "\n\t\t(Experience ";
const char* const kBmOpen = "\t\t(bm ";
const char* const kVenomOpen = "\t\t(venom ";
const char* const kLogOpen = "\t\t(LogEvent";
const char* const kLogEntryLead = "\n\t\t\t";
const char* const kRecordClose = "\n\t\t)";
const char* const kListClose = ")\n";

const std::string kLogKey = "LogEvent";
const std::string kBmKey = "bm";
const std::string kVenomKey = "venom";
const std::string kExperienceKey = "Experience";
const std::string kProfileKey = "Profile";

// The bm and venom lists hold their container's whole Profile record; its content is what
// the container reads, so a save and load leave the tree of effects as it was.
std::string ProfileContentOf(const std::string& list) {
    return Scheme::FindCrdOf(list, kProfileKey);
}

}  // namespace

void Actor::Save(std::ostream& out) {
    out << kIDStrOpen << Scheme::Quote(GetIDStr()) << kIDOpen << id << kIDClose;
    // An actor not yet placed in a cell stands at 0 0 0 in the record.
    const int x = location != nullptr ? location->X : 0;
    const int y = location != nullptr ? location->Y : 0;
    const int z = location != nullptr ? location->Z : 0;
    out << kPositionOpen << x << ' ' << y << ' ' << z << kPositionClose;
    WriteProfile(out, false);
    out << kExperienceOpen;
    Experience::Save(out);
    out << kListClose << kBmOpen;
    bm.WriteProfile(out, true);
    out << kListClose << kVenomOpen;
    venom.WriteProfile(out, true);
    out << kListClose << kLogOpen;
    for (std::string& entry : eventLog) {
        // Stored trimmed as well, so the log reads the same before and after a reload.
        out << kLogEntryLead << Scheme::Quote(Scheme::strip(entry));
    }
    out << kRecordClose;
}

void Actor::Restore(std::string text) {
    Clear();
    const std::string log = Scheme::XtractCrdOf(text, kLogKey);
    std::string_view entries = log;
    while (!Scheme::strip(entries).empty()) {
        const std::size_t before = entries.size();
        std::string entry = Scheme::GetStr(entries, "");
        if (entries.size() == before) {
            break;  // no further quoted string: the rest of the list is not a log
        }
        eventLog.push_back(std::move(entry));
    }
    bm.Restore(ProfileContentOf(Scheme::XtractCrdOf(text, kBmKey)));
    venom.Restore(ProfileContentOf(Scheme::XtractCrdOf(text, kVenomKey)));
    Experience::Restore(Scheme::XtractCrdOf(text, kExperienceKey));
    DrovaObj::Restore(Scheme::XtractCrdOf(text, kProfileKey));
}
