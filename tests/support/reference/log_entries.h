// The log entries as first written, for tests to hold the faster ones against: the labels made
// and joined text by text, and the idle entry made with its texts.
#pragma once

#include <string>
#include <utility>

#include "actions/log_entries.h"
#include "creatures/actor.h"
#include "creatures/drova_obj.h"
#include "utils/scheme.h"

namespace reference {

// DrovaObj::QualifierText: the contents' texts (last first), then the own qualifier.
inline std::string QualifierText(const DrovaObj& object) {
    std::string text;
    if (object.CurLifePoints() > 0) {
        text = object.Qualifier;
        for (const auto& inner : object.Contents()) {
            const std::string innerText = QualifierText(*inner);
            if (!innerText.empty()) {
                text = innerText + ' ' + text;
            }
        }
    }
    return Scheme::strip(text);
}

// Actor::GetLabel: the qualifiers and the template name, stripped, and " (ID)".
inline std::string GetLabel(const Actor& actor) {
    std::string text = QualifierText(actor) + actor.templateName;
    return Scheme::strip(text) + " (" + std::to_string(actor.id) + ")";
}

// Actor::LogLazy as an entry of its own texts.
inline void LogLazy(Actor& actor) {
    actor.LogEvent(event_log::kNothing, event_log::kLazy);
}

}  // namespace reference
