// Card loops over a whole list text: the lookups and rewrites that reading configuration repeats
// once per entry, each in time linear in the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Scheme {

// What a card rewrite puts in place of a card, given the card's content.
using CardExpansion = std::function<std::string(const std::string& content)>;

// FindCrdOf(list, key) for every key, in the order of keys, from one scan of list.
std::vector<std::string> FindCrdsOf(std::string_view list, const std::vector<std::string>& keys);

// Replaces the first card headed by key by with(its content) for as long as there is one whose
// content is not empty, as a loop of FindCrdOf and ReplaceList does; each search takes up just
// before where the last replacement may have changed what it finds.
void ReplaceEachCard(std::string& list, const std::string& key, const CardExpansion& with);

// Takes the first card headed by key out of list and puts with(its content) in front of the
// text, for as long as the content of the card taken is not empty, as a loop of XtractCrdOf and
// insert(0, ...) does; the text behind the card is not moved at every step.
void PrependEachCard(std::string& list, const std::string& key, const CardExpansion& with);

}  // namespace Scheme
