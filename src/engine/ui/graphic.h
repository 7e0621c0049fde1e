// Graphic: the base of everything the UI draws. A graphic builds a mesh in its element's local
// space (onPopulateMesh) when it is marked dirty or its rectangle changes, and the UI renderer
// draws that mesh with the graphic's texture, in hierarchy order: children over parents, later
// siblings over earlier ones. A graphic with raycastTarget set can receive pointer events.
#pragma once

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/vertex_helper.h"

namespace flail {

class Camera;
class Canvas;
class Engine;
class GameObject;
class RectTransform;
class TextRasterizer;

/// What a graphic may use while it prepares to be drawn.
struct UiRenderContext {
    TextRasterizer* text = nullptr; // nullptr when nothing is drawn (headless without drawing)
    float scale = 1;                // screen pixels per canvas unit
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    /// The graphic's colour (baked into its mesh's vertices; marks the vertices dirty on change).
    void setColor(Color c);
    /// A colour multiplied in when drawing, not baked into the mesh (buttons tint with it).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    /// Whether pointer events can hit this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// The texture the mesh samples; the UI's white texture by default.
    virtual const Texture* mainTexture() const;

    void setVerticesDirty() { verticesDirty_ = true; }
    void setMaterialDirty() { materialDirty_ = true; }
    void setLayoutDirty() { layoutDirty_ = true; }
    void setAllDirty() {
        setLayoutDirty();
        setVerticesDirty();
        setMaterialDirty();
    }
    bool verticesDirty() const { return verticesDirty_; }

    /// Rebuilds the mesh when it is dirty or the element's rect changed. Called before UI events
    /// and before drawing; game code may call it to read a fresh mesh.
    void updateGeometry();
    /// Rebuilds the mesh now.
    void rebuild();
    /// Sizes the mesh's buffers for what the graphic shows now (at least a shadowed quad's), and
    /// leaves it dirty, so the first draw rebuilds it into that room.
    void prepareMesh();
    /// prepareMesh() for every graphic of the engine's objects, inactive ones included: a scene
    /// calls it once built, so panels, bars and numbers first shown mid-fight grow nothing.
    static void prepareMeshes(const Engine& engine);
    /// The same for the graphics of `root` and everything under it.
    static void prepareMeshes(GameObject* root);
    /// The mesh of the last rebuild.
    const VertexHelper& mesh() const { return mesh_; }

    /// True when `screenPoint` hits this graphic: inside its rect and accepted by the raycast
    /// filters on its object.
    virtual bool raycast(Vec2 screenPoint, const Camera* eventCamera);
    /// Renderer only: last work before drawing (text rasterises here).
    virtual void prepareForRender(const UiRenderContext&) {}
    /// Whether the renderer should align the mesh to whole pixels (crisp text).
    virtual bool pixelSnap() const { return false; }

  protected:
    /// Fills the mesh; the default is the element's rectangle in the graphic's colour, uv 0..1.
    virtual void onPopulateMesh(VertexHelper& vh);
    void awake() override;
    void onEnable() override { setAllDirty(); }

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    mutable RectTransform* rect_ = nullptr;
    VertexHelper mesh_;
    Rect builtRect_{};
    bool verticesDirty_ = true, materialDirty_ = true, layoutDirty_ = true;
    int rebuilds_ = 0;
};

/// A graphic that enclosing RectMask2D components clip (drawing and hits).
class MaskableGraphic : public Graphic {
  public:
    bool maskable = true;
};

/// Clips the maskable graphics below it to its own rectangle (axis-aligned on screen).
class RectMask2D : public Component {
  public:
    /// The clip rectangle in screen pixels, y up.
    Rect screenRect() const;
};

} // namespace flail
