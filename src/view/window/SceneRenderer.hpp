#pragma once
#include <array>
#include <string>

#include "view/SceneFrame.hpp"

namespace zandori::view {

/// Draws a SceneFrame with OpenGL 3.3 core (WebGL 2 in a browser): the shapes lit by one directional
/// light with a sky-and-ground ambient, fog to the sky colour with distance,
/// and soft blob shadows. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    void draw(const SceneFrame& frame, int width, int height);
    /// The context is gone: its objects went with it, nothing is to be freed.
    void forget() { live_ = false; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    const Mesh& mesh(MeshShape shape, int detail);
    Mesh meshes_[3][4];  // detail x (box, cylinder, sphere, plane)
    unsigned program_ = 0;
    int uModel_ = -1, uViewProj_ = -1, uNormal_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1,
        uAmbient_ = -1, uEye_ = -1, uFogColor_ = -1, uFog_ = -1, uMode_ = -1;
    bool live_ = false;
};

}  // namespace zandori::view
