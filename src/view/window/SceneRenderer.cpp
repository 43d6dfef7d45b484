/*
 * Renders a frame of lit, fogged shapes with a single shader program. init() builds the program
 * and looks up its uniforms, and has to succeed before draw() does more than clear the window.
 * draw() paints opaque items first, then blob shadows, then see-through items, taking geometry
 * from mesh(), which uploads a shape at a detail level on first use and keeps it. live_ ties these
 * together: it gates drawing and tells the destructor whether there are GL objects to free.
 */
#include "view/window/SceneRenderer.hpp"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "view/Shapes.hpp"
#include "view/window/Gl.hpp"

namespace zandori::view {

namespace {

// The shaders' bodies; kGlslPrologue comes before each.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vLocal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    vLocal = aPosition.xz;
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vLocal;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uMode;
void main() {
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (uMode == 1) {
        // A blob shadow: dark in the middle of its disc, gone at the rim.
        float r = length(vLocal) * 2.0;
        float a = (1.0 - smoothstep(0.45, 1.0, r)) * 0.45 * (1.0 - fog);
        fragColor = vec4(0.0, 0.0, 0.0, a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped light: the side away from the sun falls off softly instead of
    // going black, as sky light would do it.
    float wrap = dot(n, -uLightDir) * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    // Sky from above, a darker ground bounce from below.
    vec3 ambient = uAmbient * mix(vec3(0.45, 0.42, 0.38), vec3(0.62, 0.7, 0.85), n.y * 0.5 + 0.5);
    vec3 lit = uColor.rgb * (ambient + diffuse * uLightColor * 0.85);
    fragColor = vec4(mix(lit, uFogColor, fog), uColor.a);
}
)";

// Returns the shader, which the caller must delete, or 0 with `error` holding the driver's log.
// The prologue goes in as the first of two strings because GLSL wants #version ahead of the other
// code.
unsigned compile(GLenum kind, const char* source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* parts[] = {kGlslPrologue, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The slot is the second index of meshes_; mesh() also relies on 0 and 3 being the box and the
// plane.
int shapeSlot(MeshShape s) {
    switch (s) {
        case MeshShape::Box: return 0;
        case MeshShape::Cylinder: return 1;
        case MeshShape::Sphere: return 2;
        case MeshShape::Plane: return 3;
        default: return -1;
    }
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    // After forget() the names belong to a lost context, so they must not be passed to GL again.
    if (!live_) return;
    for (auto& row : meshes_)
        for (Mesh& m : row)
            if (m.vao) {
                // A nonzero vao marks a mesh that was really uploaded; slots never drawn are
                // skipped.
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vbo);
                glDeleteBuffers(1, &m.ibo);
            }
    if (program_) glDeleteProgram(program_);
}

bool SceneRenderer::init(std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program keeps what it needs. Deleting an attached shader only flags it, and it
    // goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("the shaders do not link: ") + log;
        return false;
    }
    // Set only after a good link, so a failed init leaves draw() clearing the window and nothing
    // more.
    live_ = true;
    const auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
    // A uniform the linker dropped gives -1, which glUniform calls silently ignore.
    uModel_ = u("uModel"), uViewProj_ = u("uViewProj"), uNormal_ = u("uNormal"), uColor_ = u("uColor");
    uLightDir_ = u("uLightDir"), uLightColor_ = u("uLightColor"), uAmbient_ = u("uAmbient"), uEye_ = u("uEye");
    uFogColor_ = u("uFogColor"), uFog_ = u("uFog"), uMode_ = u("uMode");
    return true;
}

const SceneRenderer::Mesh& SceneRenderer::mesh(MeshShape shape, int detail) {
    const int slot = shapeSlot(shape);
    // Boxes and planes have nothing to round: one mesh serves every detail.
    if (slot == 0 || slot == 3) detail = 0;
    Mesh& m = meshes_[std::clamp(detail, 0, 2)][slot];
    // The vao doubles as the "already built" flag, so the upload below runs once per slot.
    if (m.vao) return m;
    const MeshData data = unitMesh(shape, detail);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must be made while m.vao is bound; draw() then
    // binds only the vao to get its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Unbound so that later buffer calls elsewhere cannot change this mesh's recorded state.
    glBindVertexArray(0);
    m.count = static_cast<int>(data.indices.size());
    return m;
}

void SceneRenderer::draw(const SceneFrame& f, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(f.sky.r, f.sky.g, f.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear comes before this test, so a scene without a camera still shows its sky colour.
    if (!f.hasCamera || !live_) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The scene is left-handed: its outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(program_);
    // Column vectors: the view is applied first, then the projection.
    const glm::mat4 viewProj = f.projection * f.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLightDir_, 1, glm::value_ptr(f.lightDirection));
    glUniform3f(uLightColor_, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform1f(uAmbient_, f.ambient);
    glUniform3fv(uEye_, 1, glm::value_ptr(f.eye));
    // Fog takes the clear colour, so distant shapes fade into the background instead of ending at
    // a visible edge.
    glUniform3f(uFogColor_, f.sky.r, f.sky.g, f.sky.b);
    glUniform2f(uFog_, f.fogStart, f.fogEnd);
    glUniform1i(uMode_, 0);

    const auto drawItem = [&](const DrawItem& it) {
        // Has to come before the vao is bound below: a first use builds the mesh and leaves no
        // vertex array bound.
        const Mesh& m = mesh(it.shape, f.detail);
        // A plane is seen from both sides; closed shapes only from outside.
        if (it.shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(it.model));
        // Keeps normals perpendicular under uneven scale: stretching x by 2 scales the normal's x
        // by 0.5. The shader normalizes the result.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(it.model));
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor_, it.color.r, it.color.g, it.color.b, it.color.a);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        if (it.shape == MeshShape::Plane) glEnable(GL_CULL_FACE);
    };
    for (const DrawItem& it : f.items)
        if (it.color.a >= 0.999f) drawItem(it);

    // Shadows and see-through shapes blend over what is already there.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!f.blobs.empty()) {
        glUniform1i(uMode_, 1);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls shadows slightly towards the viewer in depth, so one lying flat on a floor does
        // not flicker against it.
        glPolygonOffset(-1, -1);
        const Mesh& plane = mesh(MeshShape::Plane, 0);
        glBindVertexArray(plane.vao);
        for (const glm::mat4& b : f.blobs) {
            // The model matrix is enough here: the shadow branch reads neither colour nor normal.
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(b));
            glDrawElements(GL_TRIANGLES, plane.count, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Back to lit shading before the see-through items, which share this program.
        glUniform1i(uMode_, 0);
    }
    // Items at alpha 0.001 or less are skipped as invisible. The rest blend in list order and,
    // with depth writes off, do not hide one another.
    for (const DrawItem& it : f.items)
        if (it.color.a < 0.999f && it.color.a > 0.001f) drawItem(it);
    // glClear obeys the depth mask, so leaving it off would keep the next frame from clearing its
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace zandori::view
