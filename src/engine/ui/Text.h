/*
 * Plain data for a text widget: string, colour and size.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace fw {

class Text : public Widget {
public:
    std::string text;
    Color color;
    int fontSize = 24;
};

}  // namespace fw
