/*
 * Finds the renderer for a draw command. Renderer classes sit in a process-wide registry keyed by
 * draw-command class; GetRenderer looks up the command's class there and then hands out this
 * manager's single instance of the class found. The registry is shared under a lock, whereas the
 * instances belong to one manager and are reused from command to command.
 */
#include "report/devices/pdf/rp_pdf_renderer.h"

#include <mutex>

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/devices/pdf/rp_pdf_utils.h"

PR_IMPLEMENT_CLASS(TrpPDFRenderer)
PR_IMPLEMENT_CLASS(TrpPDFRendererManager)

namespace {

struct RendererRegistration {
  TClass rendererClass;
  TClass drawCommandClass;
};

struct RendererRegistry {
  std::mutex lock;
  std::vector<RendererRegistration> classes;
};

// A function-local static is built on first use, so registrations made during the static
// initialisation of other units find it ready.
RendererRegistry& Renderers() {
  static RendererRegistry registry;
  return registry;
}

}  // namespace

std::string TrpPDFRenderer::FormatNumber(double Value) { return TrpPDFUtils::FormatNumber(Value); }

void TrpPDFRenderer::WriteLine(std::string_view Text) { TrpPDFUtils::WriteLine(stream_, Text); }

TrpPDFRendererManager::TrpPDFRendererManager() = default;

// Popping from the back fixes the order of destruction, which the vector's own destructor does not
// promise.
TrpPDFRendererManager::~TrpPDFRendererManager() {
  while (!renderers_.empty()) renderers_.pop_back();
}

void TrpPDFRendererManager::RegisterRenderer(TClass RendererClass) {
  // The class function DrawCommandClass is asked of an instance made for the question.
  const std::unique_ptr<TrpPDFRenderer> probe(CreateInstance<TrpPDFRenderer>(RendererClass));
  // Asked before the lock is taken, so no renderer code runs while the mutex is held.
  const TClass commandClass = probe->DrawCommandClass();
  RendererRegistry& registry = Renderers();
  const std::lock_guard guard(registry.lock);
  std::erase_if(registry.classes, [commandClass](const auto& entry) { return entry.drawCommandClass == commandClass; });
  registry.classes.push_back({RendererClass, commandClass});
}

void TrpPDFRendererManager::UnRegisterRenderer(TClass RendererClass) {
  RendererRegistry& registry = Renderers();
  const std::lock_guard guard(registry.lock);
  std::erase_if(registry.classes, [RendererClass](const auto& entry) { return entry.rendererClass == RendererClass; });
}

TClass TrpPDFRendererManager::FindRendererClass(TClass CommandClass) const {
  RendererRegistry& registry = Renderers();
  const std::lock_guard guard(registry.lock);
  for (TClass wanted = CommandClass; wanted != nullptr; wanted = wanted->ClassParent()) {
    for (const auto& entry : registry.classes)
      if (entry.drawCommandClass == wanted) return entry.rendererClass;
    // TrpDrawCommand itself is still tried before the walk stops; entries for classes above it are
    // not reached.
    if (wanted == TrpDrawCommand::StaticClass()) break;
  }
  return nullptr;
}

TrpPDFRenderer* TrpPDFRendererManager::GetRendererInstance(TClass RendererClass) {
  // The class must match exactly: an instance of a descendant does not serve for its base class.
  for (const auto& renderer : renderers_)
    if (renderer->ClassType() == RendererClass) return renderer.get();
  renderers_.emplace_back(CreateInstance<TrpPDFRenderer>(RendererClass));
  return renderers_.back().get();
}

TrpPDFRenderer* TrpPDFRendererManager::GetRenderer(const TrpDrawCommand* DrawCommand) {
  const TClass rendererClass = FindRendererClass(DrawCommand->ClassType());
  return rendererClass != nullptr ? GetRendererInstance(rendererClass) : nullptr;
}

void TrpPDFRendererManager::PageWritten() {
  for (const auto& renderer : renderers_) renderer->PageWritten();
}
