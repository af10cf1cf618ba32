#pragma once
// The shared GL renderer behind the front ends' Renderer, made without showing them GL headers.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace Platform::Gl {

// Needs the GL context current; nothing, with the reason in `error`, when it cannot start.
std::unique_ptr<Renderer> MakeGlRenderer(std::string& error);
// The current context's GL version and renderer, for the log.
std::string GlDriverInfo();

}  // namespace Platform::Gl
