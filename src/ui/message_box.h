// The message box every window and every worker's question ends in: a title ending in " :",
// one of three drawn icons, the text, a row of buttons, an optional check box and an optional
// countdown that answers by itself. Modal to its owner; the answer counts buttons from 1.
#pragma once
#include <QTimer>

#include "support/message_box.h"
#include "ui/skin/skinned_window.h"

class QCheckBox;

namespace orv::ui {

class 皮肤信息框 : public 皮肤窗口 {
  public:
    皮肤信息框(const 信息框参数& 参数, QWidget* 主人);
    信息框结果 结果() const;

  protected:
    // The frame's close button answers like the last button (the "否"/"继续" of a question).
    void 关闭按钮按下() override { 回答(static_cast<int>(按钮_.size())); }

  private:
    void 回答(int 按钮);
    void 倒数();
    void 标注倒计时();

    信息框参数 参数_;
    std::vector<QPushButton*> 按钮_;
    QCheckBox* 复选框_ = nullptr;
    QTimer 倒计时_;
    int 剩余秒_ = 0;
    int 回答_ = 0;
};

// Shows the box modally over 主人 (may be null) and waits for the answer; UI thread only.
信息框结果 显示信息框(QWidget* 主人, const 信息框参数& 参数);

}  // namespace orv::ui
