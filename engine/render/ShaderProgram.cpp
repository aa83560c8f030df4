// GLSL program parsing (pragmas for properties and instance inputs), compiling and reflection.
#include "engine/render/ShaderProgram.hpp"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

namespace {

const char* const kVariantDefines[kShaderVariantCount] = {"", "#define LINE\n", "#define SPRITE\n",
                                                           "#define SCREEN\n"};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Locale-independent, and the whole word must be a number: "0.5" passes, but "0.5f" fails because
// parsing stops at the f, and from_chars does not take a leading plus sign either.
bool ParseNumber(const std::string& text, float& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

// Color and Vector share vec4; the distinction exists only on the engine side.
const char* GlslType(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float: return "float";
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector: return "vec4";
        case ShaderPropertyType::Matrix: return "mat4";
        case ShaderPropertyType::Texture2D: return "sampler2D";
        case ShaderPropertyType::TextureCube: return "samplerCube";
    }
    return "float";
}

bool ParseType(const std::string& word, ShaderPropertyType& type) {
    static const std::map<std::string, ShaderPropertyType> types = {
        {"float", ShaderPropertyType::Float},       {"color", ShaderPropertyType::Color},
        {"vector", ShaderPropertyType::Vector},     {"matrix", ShaderPropertyType::Matrix},
        {"tex2D", ShaderPropertyType::Texture2D},   {"texCube", ShaderPropertyType::TextureCube}};
    auto it = types.find(word);
    if (it == types.end()) return false;
    type = it->second;
    return true;
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& file, const char* variant) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // Sized to at least one character even when the driver reports no log. Passing
        // info.c_str() to the message below stops at the terminator that GL writes, which keeps
        // null bytes out of the log.
        std::string info(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        Log::Error("Shader " + file + " (" + variant + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   ") does not compile: " + info.c_str());
        glDeleteShader(shader);
        // Zero is never a valid shader name in GL, so Link can use it as the failure mark.
        return 0;
    }
    return shader;
}

}  // namespace

// Returns an empty string both for a missing and for an empty file; callers that need to tell them
// apart pass found. The path starts at a directory fixed at build time, not at the working
// directory.
std::string ReadShaderFile(const std::string& file, bool* found) {
    std::ifstream in(std::string(BRIMVALE_SOURCE_DIR) + "/assets/shaders/" + file, std::ios::binary);
    if (found) *found = static_cast<bool>(in);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<ShaderProgram> ShaderProgram::Get(const std::string& file, const std::string& defines) {
    static std::map<std::string, std::shared_ptr<ShaderProgram>> cache;
    // The defines are part of the key because they change the program: lit.glsl with and without
    // SPECULAR are two entries.
    std::string key = file + "|" + defines;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    bool found = false;
    std::string text = ReadShaderFile(file, &found);
    if (!found) {
        Log::Error("Shader file not found: assets/shaders/" + file);
        // Failures, here and in Parse, are not cached, so each new request reads the file and logs
        // again.
        return nullptr;
    }
    std::shared_ptr<ShaderProgram> program(new ShaderProgram());
    program->file_ = file;
    program->defines_ = defines;
    if (!program->Parse(text)) return nullptr;
    // A plain text search over the whole file, so a mention inside a comment counts too.
    program->writesDepth_ = text.find("gl_FragDepth") != std::string::npos;
    cache[key] = program;
    return program;
}

ShaderProgram::~ShaderProgram() {
    for (auto& variant : variants_)
        if (variant.program.valid()) glDeleteProgram(variant.program.id);
}

bool ShaderProgram::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        auto words = Words(line);
        if (words.size() >= 3 && words[0] == "#pragma" && (words[1] == "property" || words[1] == "instance")) {
            ShaderPropertyDecl decl;
            if (words.size() < 4 || !ParseType(words[2], decl.type)) {
                Log::Error("Shader " + file_ + " line " + std::to_string(lineNumber) + ": bad declaration");
                return false;
            }
            decl.name = words[3];
            decl.id = Shader::PropertyToID(decl.name);
            decl.instanced = words[1] == "instance";
            bool isTexture = decl.type == ShaderPropertyType::Texture2D ||
                             decl.type == ShaderPropertyType::TextureCube;
            // Each instance input is given a single attribute location in StageSource; a mat4
            // would need four, and samplers cannot be vertex inputs at all.
            if (decl.instanced && (isTexture || decl.type == ShaderPropertyType::Matrix)) {
                Log::Error("Shader " + file_ + " line " + std::to_string(lineNumber) +
                           ": only floats, colours and vectors can be per instance");
                return false;
            }
            if (isTexture) {
                if (words.size() > 4) decl.defaultTexture = words[4];
            } else {
                // Words 4 to 7 fill up to four components; missing ones keep the declaration's
                // initial value and further words are ignored.
                for (size_t i = 4; i < words.size() && i < 8; ++i) {
                    float value = 0.0f;
                    if (!ParseNumber(words[i], value)) {
                        Log::Error("Shader " + file_ + " line " + std::to_string(lineNumber) +
                                   ": bad default value \"" + words[i] + "\"");
                        return false;
                    }
                    decl.defaultValue[static_cast<int>(i - 4)] = value;
                }
            }
            if (decl.instanced) {
                if (static_cast<int>(instanced_.size()) >= kMaxInstanceProperties) {
                    Log::Error("Shader " + file_ + ": too many per-instance properties");
                    return false;
                }
                // Offsets count floats within one instance's packed data. Declaring a float, a
                // color and a float gives offsets 0, 1 and 5, and a total of 6.
                decl.instanceOffset = instanceFloats_;
                instanceFloats_ += decl.type == ShaderPropertyType::Float ? 1 : 4;
                // Stores the index the declaration is about to take, so this has to come before
                // the push_back into properties_.
                instanced_.push_back(static_cast<int>(properties_.size()));
            }
            properties_.push_back(decl);
            body_ += "\n";  // keeps line numbers of compiler messages close
        } else {
            body_ += line + "\n";
        }
    }
    // Textures get units 0, 1, 2 and so on in declaration order; other properties do not use up a
    // unit.
    int unit = 0;
    for (auto& decl : properties_)
        if (decl.type == ShaderPropertyType::Texture2D || decl.type == ShaderPropertyType::TextureCube)
            decl.textureUnit = unit++;
    return true;
}

int ShaderProgram::FindProperty(int id) const {
    for (size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].id == id) return static_cast<int>(i);
    return -1;
}

std::string ShaderProgram::StageSource(bool vertex, ShaderVariant variant) const {
    // GLSL wants the version directive before anything else. The defines come next so that the
    // engine code and the body can both test them, and the declarations precede the body that uses
    // them.
    std::string source = "#version 330 core\n";
    source += vertex ? "#define VERTEX\n" : "#define FRAGMENT\n";
    source += kVariantDefines[static_cast<int>(variant)];
    source += defines_;
    source += "\n";
    source += ReadShaderFile(vertex ? "engine_vertex.glsl" : "engine_fragment.glsl");
    for (const auto& decl : properties_) {
        // Instanced properties become vertex inputs below, so the fragment stage gets no
        // declaration for them; the shader has to pass such values on itself.
        if (decl.instanced) continue;
        source += std::string("uniform ") + GlslType(decl.type) + " " + decl.name + ";\n";
    }
    if (vertex) {
        for (size_t k = 0; k < instanced_.size(); ++k) {
            const auto& decl = properties_[static_cast<size_t>(instanced_[k])];
            // The location follows the order in instanced_, so the k-th instance property is read
            // from attribute kAttribFirstInstance + k.
            source += "layout(location = " + std::to_string(kAttribFirstInstance + static_cast<int>(k)) +
                      ") in " + GlslType(decl.type) + " " + decl.name + ";\n";
        }
    }
    // Restarts the line count after the generated text, so compiler messages refer to lines of the
    // shader file.
    source += "#line 1\n";
    source += body_;
    return source;
}

bool ShaderProgram::Link(ShaderVariant variant, LinkedVariant& out) {
    static const char* const names[kShaderVariantCount] = {"mesh", "line", "sprite", "screen"};
    const char* name = names[static_cast<int>(variant)];
    GLuint vs = Compile(GL_VERTEX_SHADER, StageSource(true, variant), file_, name);
    // The fragment stage is skipped when the vertex stage failed, so one attempt logs one compile
    // error.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, StageSource(false, variant), file_, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string info(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, info.data());
        Log::Error("Shader " + file_ + " (" + name + ") does not link: " + info.c_str());
        glDeleteProgram(program);
        return false;
    }
    // Written only after a successful link, so a failed one leaves no program id in out.
    out.program = {program, GpuContext::generation()};
    // A uniform that is absent or optimised away has location -1, which GL ignores when it is set.
    auto& b = out.builtins;
    b.view = glGetUniformLocation(program, "u_View");
    b.proj = glGetUniformLocation(program, "u_Proj");
    b.viewProj = glGetUniformLocation(program, "u_ViewProj");
    b.cameraPos = glGetUniformLocation(program, "u_CameraPos");
    b.cameraForward = glGetUniformLocation(program, "u_CameraForward");
    b.screenSize = glGetUniformLocation(program, "u_ScreenSize");
    b.lightDir = glGetUniformLocation(program, "u_LightDir");
    b.lightColor = glGetUniformLocation(program, "u_LightColor");
    b.ambient = glGetUniformLocation(program, "u_Ambient");
    b.receiveShadows = glGetUniformLocation(program, "u_ReceiveShadows");
    b.shadowMode = glGetUniformLocation(program, "u_ShadowMode");
    b.shadowStrength = glGetUniformLocation(program, "u_ShadowStrength");
    b.shadowMatrix = glGetUniformLocation(program, "u_ShadowMatrix");
    b.time = glGetUniformLocation(program, "u_Time");
    // glUniform1i acts on the current program, so it must be in use before the sampler units are
    // set. The units are stored in the program, so setting them once per link is enough.
    glUseProgram(program);
    GLint shadowMap = glGetUniformLocation(program, "u_ShadowMap");
    if (shadowMap >= 0) glUniform1i(shadowMap, kShadowTextureUnit);
    // Parallel to properties_; instanced entries stay at -1 because they have no uniform.
    out.propertyLocations.assign(properties_.size(), -1);
    for (size_t i = 0; i < properties_.size(); ++i) {
        const auto& decl = properties_[i];
        if (decl.instanced) continue;
        GLint location = glGetUniformLocation(program, decl.name.c_str());
        out.propertyLocations[i] = location;
        if (location >= 0 && decl.textureUnit >= 0) glUniform1i(location, decl.textureUnit);
    }
    return true;
}

const LinkedVariant* ShaderProgram::Use(ShaderVariant variant) {
    if (!GpuContext::alive()) return nullptr;
    LinkedVariant& linked = variants_[static_cast<int>(variant)];
    if (linked.program.generation != GpuContext::generation()) {
        // A program from an earlier context is dropped without a delete call, as its id means
        // nothing in the new one.
        linked = LinkedVariant{};
        linked.program.generation = GpuContext::generation();
        if (!Link(variant, linked)) {
            // With the generation stamped as well, a broken variant is tried and logged once per
            // context instead of on every draw; a new context gives it another chance.
            linked.failed = true;
            linked.program.generation = GpuContext::generation();
        }
    }
    if (linked.failed) return nullptr;
    glUseProgram(linked.program.id);
    return &linked;
}

}  // namespace engine
