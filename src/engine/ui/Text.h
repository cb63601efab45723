#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace fw {

// Which of the game's two typefaces a text is set in: the reading face, or the display face of titles.
enum class TextFace { Body, Heading };

class Text : public Widget {
public:
    std::string text;
    Color color;
    int fontSize = 24;
    TextFace face = TextFace::Body;
};

}  // namespace fw
