#include "window/vlm.h"

namespace vlm {

VLM::VLM(QWidget* parent) : QMainWindow(parent) { setWindowTitle(QStringLiteral("Vellamund V2")); }

} // namespace vlm
