// The floor of the browser benchmark: the least a page of ours can do. It
// makes a WebGL context at the screen's device pixels, and every frame clears
// it and draws one textured quad, a whole atlas page, through the same
// toolchain and flags as the game. What the game costs beyond this is ours.
#include <cstdio>
#include <vector>

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {
// Draws one PNG over the whole canvas on every frame and notes when the first draw was issued.
// main sizes the canvas, makes the context, uploads the image, links the program and fills the
// vertex buffer, then hands Frame to the browser. Frame binds nothing itself: it relies on the
// texture, program and attribute pointers that main left current.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = vec4(a_position, 0.0, 1.0); })";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_page;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_page, v_uv); })";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

bool drawn = false;

void Frame() {
  glClearColor(0.1f, 0.1f, 0.15f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (!drawn) {
    drawn = true;
    // Milliseconds since the page's time origin, taken once the draw is issued, not when it is
    // shown. The page must already have made window.floor an object.
    EM_ASM(window.floor.firstFrameMs = performance.now(););
  }
}
}  // namespace

int main() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // 844 x 390 CSS pixels at ratio 3 become 2532 x 1170. This comes before the context is made
  // because a new context's viewport takes the canvas size, and glViewport is not called here.
  emscripten_set_canvas_element_size("#canvas", static_cast<int>(cssWidth * ratio), static_cast<int>(cssHeight * ratio));

  EmscriptenWebGLContextAttributes attributes;
  // Fills in every default, so it must come before the two overrides.
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.antialias = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fprintf(stderr, "floor: no WebGL context\n");
    return 1;
  }

  int width = 0, height = 0, channels = 0;
  // The 4 asks for RGBA whatever the PNG holds, to match the upload below.
  stbi_uc* pixels = stbi_load("/page.png", &width, &height, &channels, 4);
  if (!pixels) {
    std::fprintf(stderr, "floor: the atlas page could not be read\n");
    return 1;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps; with none uploaded, the texture would sample as
  // black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // WebGL 1 needs clamping for a page whose sides are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // glTexImage2D has copied the pixels by now.
  stbi_image_free(pixels);

  GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  // Locations take effect at linking, so they are bound first; 0 and 1 are the indices the
  // pointers below use.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_uv");
  glLinkProgram(program);
  glUseProgram(program);

  // x, y, u, v: the page over the whole canvas, rows top first.
  const std::vector<float> quad = {-1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(float)), quad.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  // A vertex is 16 bytes, with its position at byte 0 and its uv at byte 8.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));

  // A rate of 0 follows the browser's animation frames, and false lets this call return, so main
  // ends while Frame goes on being called.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
