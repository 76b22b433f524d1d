// What the download window shows and asks. The run calls it from its own threads; the Qt
// window marshals to the UI thread, the terminal prints, the tests record.
#pragma once
#include <string_view>

#include "download/download_request.h"
#include "support/message_box.h"

namespace orv::download {

struct 下载界面 : 信息框接口 {
    virtual void 置标题(std::string_view 文本) = 0;      // header line `下载bq1`
    virtual void 置说明(std::string_view 文本) = 0;      // note line `说明`
    virtual void 置线程标签(std::string_view 文本) = 0;  // `线程标签`, shown when called
    // `下载bq` and the progress bar `进度条EX1` (0-100).
    virtual void 置进度(std::string_view 文本, int 百分比) = 0;
    virtual void 置速度(std::string_view 文本) = 0;  // `下载sd`, e.g. "12.50KB/S"
    // One task has ended (exactly once per task handed to the transfer engine).
    virtual void 任务结束(int 序号, bool 成功, std::string_view 原因) {
        (void)序号, (void)成功, (void)原因;
    }
    virtual void 关闭() = 0;  // every task ended, or the user aborted: the window goes
};

}  // namespace orv::download
