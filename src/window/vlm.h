#pragma once

#include <QMainWindow>

namespace vlm {

class VLM : public QMainWindow {
    Q_OBJECT
public:
    explicit VLM(QWidget* parent = nullptr);
};

} // namespace vlm
