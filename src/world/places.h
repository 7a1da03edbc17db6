// The special-place types of the area configuration (placeTypes and placeCards).
#pragma once

#include <string>

// Rebuilds placeTypes and placeCards from the elements of the Templates list.
void LoadPlaceTemplates(const std::string& templates);

// The Description of a special-place type id from its card, or "" without one.
std::string PlaceDescription(const std::string& typeName);
