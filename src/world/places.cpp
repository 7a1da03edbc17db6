// The special-place tables placeTypes and placeCards, filled from the Templates list.
#include "world/places.h"

#include <string_view>

#include "core/lifetime.h"
#include "utils/scheme.h"

void LoadPlaceTemplates(const std::string& templates) {
    placeCards.clear();
    placeTypes.clear();
    // A view over the list, so taking N cards off its front stays linear in its length.
    std::string_view rest = templates;
    Scheme::strip(rest);
    while (!rest.empty()) {
        std::string card(Scheme::Car(rest));
        if (card.empty()) {
            break;  // only stray closing parentheses were left
        }
        std::string head = card;
        std::string id = Scheme::GetId(head);
        placeTypes.push_back(id);
        placeCards.insert_or_assign(std::move(id), std::move(card));
        Scheme::strip(rest);
    }
}

std::string PlaceDescription(const std::string& typeName) {
    const auto found = placeCards.find(typeName);
    if (found == placeCards.end()) {
        return "";
    }
    std::string description = Scheme::FindCrdOf(found->second, "Description");
    return Scheme::GetStr(description, "");
}
