#pragma once
// The main window.

#include <string>

#include "platform/web_view.h"

namespace lumo::platform {

struct Rgba {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};

// Everything fixed about the window when it is made.
struct WindowLook {
  std::string title;
  int contentWidth = 0;
  int contentHeight = 0;
  int minWidth = 0;
  int minHeight = 0;
  bool closable = false;
  bool miniaturizable = false;
  bool resizable = false;
  bool fullSizeContent = false;
  bool titlebarTransparent = false;
  bool titleHidden = false;
  bool darkAppearance = false;
  Rgba background;
  bool fullScreenPrimary = false;
};

class Window {
 public:
  virtual ~Window() = default;
  // The web view fills the window; the window keeps a reference, not ownership.
  virtual void setContent(WebView& web) = 0;
  virtual void center() = 0;
  // Restores the frame stored under this name, if any, and stores it from now on.
  virtual void setFrameAutosaveName(const std::string& name) = 0;
  virtual void showAndMakeKey() = 0;
};

}  // namespace lumo::platform
