// Answers message boxes as a person would, from a script: it watches for a visible box, notes
// what it asked, ticks the check box when told to and presses the scripted button. Boxes past
// the end of the script are answered with their last button.
#pragma once
#include <QTimer>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace orv::ui::test {

struct 脚本回答 {
    int 按钮 = 1;
    bool 复选 = false;
};

struct 见到的信息框 {
    std::string 标题, 文本;
    std::vector<std::string> 按钮;
};

class 脚本应答器 {
  public:
    explicit 脚本应答器(std::deque<脚本回答> 脚本 = {});
    void 追加(脚本回答 回答);
    std::vector<见到的信息框> 见到的() const;
    std::size_t 次数() const;

  private:
    void 巡视();

    QTimer 定时器_;
    mutable std::mutex 锁_;
    std::deque<脚本回答> 脚本_;
    std::vector<见到的信息框> 见到_;
};

}  // namespace orv::ui::test
