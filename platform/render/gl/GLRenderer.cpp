/*
 * Draws a render list with OpenGL ES 2 using a single shader program. Draw clears the framebuffer,
 * lets the batcher turn the list into quads, uploads changed glyph coverage, sends all vertices in
 * one buffer and then issues one indexed call per batch, changing scissor and textures only where
 * batches differ. Colours are premultiplied from page upload to blending. A zero program marks a
 * renderer without usable GL objects; it still clears the screen but draws nothing. After a lost
 * context, ContextRestored rebuilds the renderer's own objects, and the atlas pages have to be
 * supplied again.
 */
#include "platform/render/gl/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/list/RenderList.h"

namespace {
// Positions arrive in screen units with the origin at the bottom left and are mapped to -1..1: on
// a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aSource;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vSource;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSource = aSource;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// High precision where the device has it: texture coordinates of a 2048
// glyph atlas need more than mediump's ten bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uPage0;
uniform sampler2D uPage1;
uniform sampler2D uPage2;
uniform sampler2D uGlyphs;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vSource;
void main() {
  // vSource.w picks the batch's page slot (0, 0.5 or 1).
  vec4 page = vSource.w < 0.25 ? texture2D(uPage0, vUv)
            : vSource.w < 0.75 ? texture2D(uPage1, vUv) : texture2D(uPage2, vUv);
  float coverage = texture2D(uGlyphs, vUv).a;
  gl_FragColor = (page * vSource.x + vec4(coverage * vSource.y) + vec4(vSource.z)) * vColor;
}
)";

// Fixed attribute locations, shared by Link and PointAttributesAt. In the source attribute, x
// weighs the page's colour, y the glyph coverage and z plain colour, so pictures, text and flat
// quads can share a batch; w picks the page slot.
enum Attribute : GLuint { kPosition, kUv, kColor, kSource };

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(std::string("The drawing shader did not compile: ") + message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link() {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vertex || !fragment) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Locations only take effect at linking, so they are bound before it.
  glBindAttribLocation(program, kPosition, "aPosition");
  glBindAttribLocation(program, kUv, "aUv");
  glBindAttribLocation(program, kColor, "aColor");
  glBindAttribLocation(program, kSource, "aSource");
  glLinkProgram(program);
  // GL keeps attached shaders alive until the program goes, so their names can be given up now.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[1024] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    Log::Error(std::string("The drawing shader did not link: ") + message);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Leaves the new texture bound on the active unit; callers upload into it straight away.
GLuint MakeTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter wants mipmaps, and without them the texture would sample as
  // black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Pages need not be powers of two; GL ES 2 then allows only clamping.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}
}  // namespace

GLRenderer::GLRenderer(GlyphAtlas* glyphs) : glyphs_(glyphs) { CreateObjects(); }

// The old names died with the context, so they are forgotten, not deleted: a delete could hit new
// objects with the same numbers. The page list keeps its length but its entries are empty.
void GLRenderer::ContextRestored() {
  program_ = 0;
  vertexBuffer_ = indexBuffer_ = 0;
  whiteTexture_ = glyphTexture_ = 0;
  std::fill(pages_.begin(), pages_.end(), 0u);
  // A size of 0 differs from the atlas's, which forces a full glyph upload on the next draw.
  uploadedGlyphSize_ = 0;
  CreateObjects();
}

void GLRenderer::CreateObjects() {
  program_ = Link();
  if (!program_) return;
  // Sampler uniforms are written to the program in use, so this comes before them.
  glUseProgram(program_);
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glUniform1i(glGetUniformLocation(program_, "uGlyphs"), kGlyphUnit);
  for (int slot = 0; slot < RenderBatch::kPageSlots; ++slot)
    glUniform1i(glGetUniformLocation(program_, ("uPage" + std::to_string(slot)).c_str()), kPageUnits[slot]);

  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Quad after quad, so one index pattern serves every batch.
  std::vector<GLushort> indices;
  indices.reserve(RenderBatcher::kMaxQuadsPerBatch * 6);
  for (int q = 0; q < RenderBatcher::kMaxQuadsPerBatch; ++q) {
    // Quad 1 starts at vertex 4 and gives 4, 5, 6, 4, 6, 7. Indices have 16 bits, so a batch can
    // address at most 65536 vertices, or 16384 quads.
    const auto base = static_cast<GLushort>(q * 4);
    for (GLushort k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + k));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);

  // One white texel, bound to page slots that have no page to show.
  whiteTexture_ = MakeTexture();
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Has no storage yet; the first UploadGlyphs gives it its size.
  glyphTexture_ = MakeTexture();
}

GLRenderer::~GLRenderer() {
  if (!program_) return;
  for (GLuint page : pages_)
    if (page) glDeleteTextures(1, &page);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &glyphTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteProgram(program_);
}

// Takes the picture by value because it is changed in place before the upload. A repeated index
// reuses its texture.
void GLRenderer::SetPage(int index, Bitmap page) {
  if (!program_ || index < 0) return;
  // Indices may come out of order: setting page 3 first leaves 0 to 2 as empty entries.
  if (index >= pageCount()) pages_.resize(static_cast<std::size_t>(index) + 1, 0);
  if (!pages_[index]) pages_[index] = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, pages_[index]);
  page.Premultiply();
  // GL takes the first row as the bottom one, while bitmaps store the top row first.
  page.FlipRows();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.pixels.data());
}

// Takes ownership of the texture and deletes the one it replaces. Nothing is converted here, so
// its colours must already be premultiplied and its rows stored bottom first.
void GLRenderer::AdoptPage(int index, unsigned texture) {
  if (index < 0) return;
  if (index >= pageCount()) pages_.resize(static_cast<std::size_t>(index) + 1, 0);
  if (pages_[index]) glDeleteTextures(1, &pages_[index]);
  pages_[index] = texture;
}

// Runs after the batcher's Build, which is handed the same atlas, so the texture matches the atlas
// as this frame's vertices use it.
void GLRenderer::UploadGlyphs() {
  if (!glyphs_) return;
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  // Coverage is one byte a texel; with an alignment of 4, GL would expect padding after rows whose
  // length is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int size = glyphs_->size();
  const unsigned char* coverage = glyphs_->coverage().data();
  // A new generation or size makes the old texture contents useless, so everything is sent again.
  if (glyphs_->generation() != uploadedGlyphGeneration_ || size != uploadedGlyphSize_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, size, size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage);
    uploadedGlyphGeneration_ = glyphs_->generation();
    uploadedGlyphSize_ = size;
  } else if (glyphs_->dirtyYMin() < glyphs_->dirtyYMax()) {
    // Whole rows are sent because ES 2 cannot skip within a row: a dirty range of 10 to 14 uploads
    // 4 rows, starting 10 * size bytes in.
    const int y = glyphs_->dirtyYMin();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size, glyphs_->dirtyYMax() - y, GL_ALPHA, GL_UNSIGNED_BYTE,
                    coverage + static_cast<std::size_t>(y) * size);
  }
  glyphs_->MarkUploaded();
  glActiveTexture(GL_TEXTURE0);
}

void GLRenderer::Draw(const RenderList& list, int framebufferWidth, int framebufferHeight) {
  drawCalls_ = 0;
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  // A scissor left on would limit the clear as well.
  glDisable(GL_SCISSOR_TEST);
  const Color& clear = list.clearColor;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!program_) return;

  batcher_.Build(list, glyphs_, pageCount());
  UploadGlyphs();
  const std::vector<BatchVertex>& vertices = batcher_.vertices();
  if (vertices.empty()) return;

  const Vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0
                          ? list.screenSize
                          : Vec2{static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight)};
  // Clips are in screen units but the scissor wants framebuffer pixels: a screen 800 wide on a
  // framebuffer of 1600 gives a factor of 2.
  const float toFramebufferX = static_cast<float>(framebufferWidth) / screen.x;
  const float toFramebufferY = static_cast<float>(framebufferHeight) / screen.y;

  glUseProgram(program_);
  glUniform2f(screenUniform_, screen.x, screen.y);
  glEnable(GL_BLEND);
  // Premultiplied blending: the source is added as it is and only the background is scaled by what
  // the source's alpha leaves.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (GLuint a : {kPosition, kUv, kColor, kSource}) glEnableVertexAttribArray(a);
  // Page and glyph uploads bind textures without recording them, so what was remembered from the
  // last frame cannot be relied on.
  std::fill(std::begin(boundTextures_), std::end(boundTextures_), kNotKnown);
  BindTexture(kGlyphUnit, glyphTexture_);

  // Matches the scissor being off since the clear; a negative clip means no clipping.
  int scissorClip = -1;
  // The attributes point at the vertex that index 0 means; batches after it
  // draw from further along the index pattern while their vertices fit it.
  int pointerBase = -1;
  for (const RenderBatch& batch : batcher_.batches()) {
    if (batch.clip != scissorClip) {
      if (batch.clip < 0) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        // Clip edges land on the nearest pixel boundary, so neighbouring clips neither overlap nor gap.
        const Rect& r = list.clips()[batch.clip];
        const auto x0 = static_cast<GLint>(std::lround(r.xMin * toFramebufferX));
        const auto y0 = static_cast<GLint>(std::lround(r.yMin * toFramebufferY));
        const auto x1 = static_cast<GLint>(std::lround(r.xMax * toFramebufferX));
        const auto y1 = static_cast<GLint>(std::lround(r.yMax * toFramebufferY));
        glEnable(GL_SCISSOR_TEST);
        // A negative size is a GL error, so a clip turned inside out becomes an empty one.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      }
      scissorClip = batch.clip;
    }
    for (int slot = 0; slot < RenderBatch::kPageSlots; ++slot) {
      const int index = batch.pages[slot];
      const GLuint page = index >= 0 ? pages_[index] : 0;
      // A slot no quad samples keeps what it has, else shows white.
      if (page || boundTextures_[kPageUnits[slot]] == kNotKnown) BindTexture(kPageUnits[slot], page ? page : whiteTexture_);
    }

    // Pointers move only when the batch would run past the end of the index pattern. With the
    // pointers at vertex 0, a batch of 50 quads from vertex 400 needs 100 + 50 quads of it.
    if (pointerBase < 0 || (batch.firstVertex - pointerBase) / 4 + batch.quadCount > RenderBatcher::kMaxQuadsPerBatch) {
      pointerBase = batch.firstVertex;
      PointAttributesAt(pointerBase);
    }
    // Four vertices a quad become six indices: vertex 400 past the base is quad 100, index 600,
    // byte 1200.
    const auto firstIndex = static_cast<std::uintptr_t>((batch.firstVertex - pointerBase) / 4 * 6);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(GLushort)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
}

// Skips binds that would change nothing. Unit 0 is the active one on entry and again on return,
// which is why it needs no switch.
void GLRenderer::BindTexture(int unit, unsigned texture) {
  if (boundTextures_[unit] == texture) return;
  boundTextures_[unit] = texture;
  if (unit != 0) glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (unit != 0) glActiveTexture(GL_TEXTURE0);
}

// With a vertex buffer bound, GL reads these pointers as byte offsets into it, so vertexBuffer_
// must be bound first. ES 2 draws have no base vertex, so the start is moved here instead.
void GLRenderer::PointAttributesAt(int firstVertex) {
  const auto base = static_cast<std::uintptr_t>(firstVertex) * sizeof(BatchVertex);
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  constexpr GLsizei stride = sizeof(BatchVertex);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, color)));
  // Normalised bytes reach the shader as 0..1: a w of 128 arrives as about 0.5 and picks the
  // second page slot.
  glVertexAttribPointer(kSource, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, source)));
}

// Reads the framebuffer bound at the time. GL returns the bottom row first, so the rows are
// flipped to the order Bitmap uses.
Bitmap GLRenderer::ReadPixels(int width, int height) const {
  Bitmap shot;
  shot.width = width;
  shot.height = height;
  shot.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
  shot.FlipRows();
  // Blending leaves alpha values that would make the picture partly see-through, so it is made
  // opaque.
  for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
  return shot;
}
