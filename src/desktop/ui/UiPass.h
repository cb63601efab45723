// The UI pass on GL ES 3.0: the frame's widgets, texts, pictures, world canvases and the window's own
// layers drawn over whatever the framebuffer holds, with one streamed vertex buffer, one draw per batch
// (a texture and a clip rectangle) and premultiplied alpha throughout. Solid shapes draw with a program
// of their own that samples nothing: on a software rasteriser that halves the cost of the large panels.
//
// Use, with the GL context current and the target framebuffer bound:
//     UiPass ui;  ui.Init();                                   // once, after the context is made
//     LayoutUiFrame(engine, view, windowW, windowH, frame);      // each frame, after Engine::Step
//     ui.Draw(frame, drawableW, drawableH);                      // after the world, before the swap
// or, to put other drawing between the world canvases (health bars) and the screen's widgets, and to
// leave the world undrawn where the UI hides it all:
//     ui.Prepare(frame);  if (!ui.hidesWorld()) <world>;  ui.DrawWorldCanvases(w, h);  ui.DrawScreen(w, h);
// The frame's rectangles are window pixels; they are stretched over the `widthPx` x `heightPx`
// viewport (the drawable, larger on high-density displays). The pass leaves depth test, culling,
// blending and scissor off, and the viewport at the drawable.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl/GlObjects.h"
#include "desktop/gl/Shader.h"
#include "desktop/ui/GlyphAtlas.h"
#include "desktop/ui/UiDrawList.h"
#include "desktop/ui/UiFrame.h"
#include "desktop/ui/UiPainter.h"

namespace fw::ui {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Builds the programs and buffers. False (the reason in the error log) when the driver refused.
    bool Init();
    bool ready() const { return static_cast<bool>(textured_.program); }

    void Draw(const UiFrame& frame, int widthPx, int heightPx);
    void Prepare(const UiFrame& frame);
    void DrawWorldCanvases(int widthPx, int heightPx);
    void DrawScreen(int widthPx, int heightPx);

    // After Prepare: an opaque fill of the whole window hides everything before it, the world under the
    // UI too, which the frame may then leave undrawn (a menu's backdrop).
    bool hidesWorld() const { return list_.coversWindow(); }
    // Measures of the text the pass draws, for layout.
    GlyphAtlas& atlas() { return atlas_; }
    const UiDrawList& drawList() const { return list_; }
    // Draw calls of the last frame (world canvases and screen), for the frame's statistics.
    int drawCalls() const { return drawCalls_; }

private:
    void DrawBatches(std::size_t first, std::size_t end, int widthPx, int heightPx);
    GLuint TextureOf(const UiTexture& t);
    GLuint AtlasPage(int page);

    GlyphAtlas atlas_;
    UiPainter painter_{atlas_};
    UiDrawList list_;
    float frameW_ = 1, frameH_ = 1;
    bool uploaded_ = false;  // this frame's vertices are in the buffers
    int drawCalls_ = 0;

    struct Shading {
        gl::Program program;
        GLint scaleAt = -1;
    };
    Shading textured_, coverage_, solid_;
    gl::VertexArray vao_;
    gl::Buffer vertices_, indices_;
    struct Page {
        gl::TextureName texture;
        int version = -1;
    };
    std::vector<Page> pages_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        gl::TextureName texture;
    };
    std::map<const Texture*, Uploaded> images_;
};

}  // namespace fw::ui
