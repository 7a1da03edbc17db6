// The straightforward card loops that Scheme's linear card loops are held against: every search
// starts again at the front of the text.
#pragma once

#include <string>
#include <vector>

#include "utils/card_loops.h"
#include "utils/scheme.h"

namespace reference {

inline std::vector<std::string> FindCrdsOf(const std::string& list,
                                           const std::vector<std::string>& keys) {
    std::vector<std::string> found;
    for (const std::string& key : keys) {
        found.push_back(Scheme::FindCrdOf(list, key));
    }
    return found;
}

inline void ReplaceEachCard(std::string& list, const std::string& key,
                            const Scheme::CardExpansion& with) {
    for (std::string content = Scheme::FindCrdOf(list, key); !content.empty();
         content = Scheme::FindCrdOf(list, key)) {
        Scheme::ReplaceList(list, key, with(content));
    }
}

inline void PrependEachCard(std::string& list, const std::string& key,
                            const Scheme::CardExpansion& with) {
    for (std::string content = Scheme::XtractCrdOf(list, key); !content.empty();
         content = Scheme::XtractCrdOf(list, key)) {
        list.insert(0, with(content));
    }
}

}  // namespace reference
