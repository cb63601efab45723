#pragma once

#include <string>

#include "engine/SceneEvent.h"
#include "engine/ui/Widget.h"

namespace fw {

class InputField : public Widget {
public:
    std::string text;
    std::string placeholder;
    // False when the placeholder holds a value of the player's (a saved name): drawn as text, not as a
    // greyed hint.
    bool placeholderIsHint = true;
    int characterLimit = 0;  // characters (not bytes) of UTF-8 text; 0: no limit
    SceneEventT<const std::string&> onEndEdit;

    // What a keyboard or a bot types, then confirms.
    void Submit(const std::string& typed) {
        if (!isActiveAndEnabled()) return;
        text = typed.substr(0, LimitBytes(typed));
        onEndEdit.Invoke(text);
    }

private:
    // Bytes of `s` that hold at most `characterLimit` characters, so a cut never splits one.
    std::size_t LimitBytes(const std::string& s) const {
        if (characterLimit <= 0) return s.size();
        int chars = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > characterLimit) return i;
        return s.size();
    }
};

}  // namespace fw
