#include "ui/download_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <atomic>
#include <mutex>
#include <thread>

#include "download/failed_files.h"
#include "ui/message_box.h"
#include "ui/skin/fonts.h"
#include "ui/ui_thread.h"

namespace orv::ui {

namespace {

using download::下载窗口;
using download::下载请求;
using download::下载选项;

constexpr QSize 客户区(650, 180);
constexpr int 线程数选项[] = {4, 8, 10, 16, 32, 64};

QString 文字(const std::string& s) {
    return QString::fromStdString(s);
}

窗口外观 下载外观() {
    窗口外观 外观;
    外观.标题 = QStringLiteral("OrvLauncher - 下载");
    外观.客户区 = 客户区;
    外观.关闭按钮名 = QStringLiteral("按钮_关闭");
    外观.关闭按钮位置 = QRect(客户区.width() - 40, 0, 39, 20);
    return 外观;
}

// A label that reports a left-button release over it.
class 可点标签 : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> 放开;

  protected:
    void mouseReleaseEvent(QMouseEvent* 事件) override {
        if (事件->button() == Qt::LeftButton && rect().contains(事件->position().toPoint()) && 放开)
            放开();
        QLabel::mouseReleaseEvent(事件);
    }
};

QLabel* 标签(QWidget* 父, const char* 名字, QRect 位置, const QString& 设计文字 = {}) {
    auto* l = new QLabel(设计文字, 父);
    l->setObjectName(QString::fromUtf8(名字));
    l->setGeometry(位置);
    l->setTextFormat(Qt::PlainText);  // names and addresses come from the network
    return l;
}

// The main window's picture, cut to this window's shape (the opener's own window when the
// opener is the installer: both show the same picture).
QPixmap 主人背景(QWidget* 主人) {
    if (!主人) return {};
    auto* bg = 主人->window()->findChild<QLabel*>(QStringLiteral("bg"));
    if (!bg || bg->pixmap().isNull()) return {};
    QPixmap 图 =
        bg->pixmap().scaled(客户区, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return 图.copy((图.width() - 客户区.width()) / 2, (图.height() - 客户区.height()) / 2,
                   客户区.width(), 客户区.height());
}

}  // namespace

下载窗体::下载窗体(下载窗口& 模型, const 下载选项& 选项, QWidget* 主人, 网址打开器 打开)
    : 皮肤窗口(下载外观(), 主人),
      模型_(模型),
      说明地址_(选项.端点.mirror_doc),
      打开_(std::move(打开)) {
    setModal(true);
    if (QPixmap 图 = 主人背景(主人); !图.isNull()) 置背景(图);
    setStyleSheet(QStringLiteral(
        "QLabel { color: #f2f5ef; }"
        "QLabel#下载bq1 { font-size: 16px; font-weight: bold; }"
        "QLabel#标签EX1 { color: #cfe3d6; }"
        "QLabel#标签EX1:hover { color: #ffffff; text-decoration: underline; }"
        "QProgressBar { border: 1px solid rgba(255, 255, 255, 150); border-radius: 3px;"
        " background: rgba(0, 0, 0, 90); color: #f2f5ef; text-align: center; }"
        "QProgressBar::chunk { background: #4f9a6a; border-radius: 2px; }"
        "QComboBox { color: #1d2b22; background: #f2f5ef; border: 1px solid #a0b0a6;"
        " border-radius: 3px; padding-left: 6px; }"));
    标题_ = 标签(this, "下载bq1", {24, 24, 560, 28});
    进度文本_ = 标签(this, "下载bq", {24, 58, 200, 22});
    大小_ = 标签(this, "大小", {230, 58, 210, 22});
    大小_->setAlignment(Qt::AlignCenter);
    速度_ = 标签(this, "下载sd", {446, 58, 180, 22});
    速度_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    进度条_ = new QProgressBar(this);
    进度条_->setObjectName(QStringLiteral("进度条EX1"));
    进度条_->setGeometry(24, 86, 602, 18);
    进度条_->setRange(0, 100);
    进度条_->setValue(0);
    说明_ = 标签(this, "说明", {24, 110, 420, 22});
    线程标签_ = 标签(this, "线程标签", {446, 110, 104, 22}, QStringLiteral("同时下载数:"));
    线程标签_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    线程数_ = new QComboBox(this);
    线程数_->setObjectName(QStringLiteral("线程数"));
    线程数_->setGeometry(556, 109, 70, 24);
    for (int n : 线程数选项) 线程数_->addItem(QString::number(n), n);
    connect(线程数_, &QComboBox::activated, this,
            [this](int 行) { 模型_.选择线程数(线程数_->itemData(行).toInt()); });
    auto* 底栏 = new 可点标签(QStringLiteral("\r\n由BMCLAPI提供下载加速"), this);
    底栏->setObjectName(QStringLiteral("标签EX1"));
    底栏->setGeometry(24, 136, 260, 40);
    底栏->setCursor(Qt::PointingHandCursor);
    底栏->放开 = [this] { 打开镜像说明(); };
    // Beside the bottom line's text: the file being fetched, or its retry.
    文件行_ = 标签(this, "文件行", {290, 152, 336, 20});
    文件行_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    文件行_->setStyleSheet(QStringLiteral("color: #dfe8da;"));
    时钟2_.setObjectName(QStringLiteral("时钟2"));
    时钟2_.setInterval(static_cast<int>(选项.时钟周期.count()));
    connect(&时钟2_, &QTimer::timeout, this, [this] { 时钟(); });
    // The run may end between two periods: the window goes as soon as it has.
    结束检查_.setInterval(50);
    connect(&结束检查_, &QTimer::timeout, this, [this] { 查看结束(); });
}

void 下载窗体::开始() {
    const download::下载进度 起始 = 模型_.快照(SIZE_MAX);
    const bool 可选线程 = !起始.线程标签.empty();
    线程标签_->setVisible(可选线程);
    线程数_->setVisible(可选线程);
    线程数_->setCurrentIndex(线程数_->findData(起始.限制));
    时钟();
    show();
    raise();
    activateWindow();
    时钟2_.start();
    结束检查_.start();
}

void 下载窗体::停下() {
    时钟2_.stop();
    结束检查_.stop();
}

void 下载窗体::时钟() {
    模型_.时钟();
    刷新();
}

void 下载窗体::刷新() {
    // The endings are not shown here: skip them rather than copy thousands each period.
    const download::下载进度 进度 = 模型_.快照(SIZE_MAX);
    标题_->setText(文字(进度.标题));
    说明_->setText(文字(进度.说明));
    if (!进度.线程标签.empty()) 线程标签_->setText(文字(进度.线程标签));
    进度文本_->setText(文字(进度.进度文本));
    速度_->setText(文字(进度.速度));
    大小_->setText(文字(进度.大小文本));
    // A long name is cut in the middle rather than spilling over the window's edge.
    文件行_->setText(
        文件行_->fontMetrics().elidedText(文字(进度.文件行), Qt::ElideMiddle, 文件行_->width()));
    进度条_->setValue(进度.百分比);
}

void 下载窗体::查看结束() {
    if (正在关闭() || !模型_.等待结束(std::chrono::milliseconds(0))) return;
    停下();
    时钟();  // the texts as the run ended
    // A question still open is moot now: the run it asked about has gone.
    for (auto* 框 : findChildren<皮肤信息框*>())
        if (框->isVisible()) 框->reject();
    效果关闭();
}

void 下载窗体::关闭按钮按下() {
    raise();
    模型_.关闭按钮();  // asks for libraries and assets; aborts unless told to go on
    查看结束();
}

void 下载窗体::打开镜像说明() {
    if (说明地址_.empty() || 打开_(说明地址_)) return;
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::警告;
    p.文本 = "无法打开浏览器，请手动访问：\n" + 说明地址_;
    p.按钮 = {"确认"};
    显示信息框(this, p);
}

namespace {

// The model's questions (the close button's, a failed redirect check's) as message boxes
// over the window, from the UI thread or from the download thread.
class 窗口提问 : public 信息框接口 {
  public:
    explicit 窗口提问(std::stop_token 停止) : 停止_(std::move(停止)) {}
    QWidget* 窗口 = nullptr;  // set before the model starts, lives until it has ended

    // Once stopped, the answer is the last button (the "go on" of a question) and a question
    // still queued is not shown any more.
    信息框结果 信息框(const 信息框参数& p) override {
        信息框结果 落空{.按钮 = static_cast<int>(std::max<size_t>(p.按钮.size(), 1))};
        return 在界面线程等待<信息框结果>(
            窗口, [this, p, 落空] { return 停止_.stop_requested() ? 落空 : 显示信息框(窗口, p); },
            停止_, 落空);
    }

  private:
    std::stop_token 停止_;
};

// Work that may take a moment (the model's start reads and writes the settings file and starts
// the engine; its end joins their threads) done on a helper while the UI thread goes on
// handling events.
void 在旁边做(const std::function<void()>& 活) {
    std::atomic<bool> 完了{false};
    std::thread 帮手([&] {
        活();
        完了 = true;
    });
    QEventLoop 循环;
    QTimer 查看;
    QObject::connect(&查看, &QTimer::timeout, &循环, [&] {
        if (完了) 循环.quit();
    });
    查看.start(5);
    if (!完了) 循环.exec();
    帮手.join();
}

// One run as the UI thread carries it out, on a copy of the opener's request: a worker that
// was stopped may return before the window has gone, and nothing here refers to its memory.
struct 下载运行 {
    下载请求 请求;
    下载选项 选项;
    QPointer<QWidget> 主人;
    网址打开器 打开;

    std::mutex 锁;
    下载窗口* 模型 = nullptr;  // while the window shows
    bool 放弃 = false;         // the opener stopped before or during the run
    bool 已结束 = false;
    QPointer<皮肤信息框> 问框;  // the failure question while it shows

    // Any thread.
    void 中断() {
        std::lock_guard lock(锁);
        放弃 = true;
        if (模型) 模型->中断();
        if (问框)
            QMetaObject::invokeMethod(问框.data(), [框 = 问框] {
                if (框) 框->reject();
            });
    }

    bool 已完成() {
        std::lock_guard lock(锁);
        return 已结束;
    }

    // UI thread: the window's modal loop while the model runs on its threads.
    bool 运行() {
        {
            std::lock_guard lock(锁);
            if (放弃) return false;
        }
        bool 完成 = 全部运行();
        std::lock_guard lock(锁);
        if (放弃) {  // stopped while the failure question showed: the opener sees an abort
            请求.下载中断 = true;
            完成 = false;
        }
        已结束 = true;
        return 完成;
    }

    // The first run, then while files failed and the player chose 重试, a run of just those.
    bool 全部运行() {
        bool 完成 = 放映(请求);
        while (完成 && !请求.失败表.empty()) {
            if (询问重试() != 1) break;
            std::vector<int> 序号;
            下载请求 重试;
            download::失败重试请求(请求, 重试, 序号);
            完成 = 放映(重试);
            download::并入重试结果(请求, 重试, 序号);
        }
        return 完成 && !请求.下载中断;
    }

    // "跳过" (2) once the opener has stopped, and also when it stops while the box shows.
    int 询问重试() {
        {
            std::lock_guard lock(锁);
            if (放弃) return 2;
        }
        皮肤信息框 框(download::下载失败提问(请求.失败表), 主人);
        {
            std::lock_guard lock(锁);
            问框 = &框;
        }
        框.exec();
        std::lock_guard lock(锁);
        问框 = nullptr;
        return 放弃 ? 2 : 框.结果().按钮;
    }

    bool 放映(下载请求& 这次) {
        std::stop_source 询问停止;  // frees the download thread from a question at the end
        窗口提问 提问(询问停止.get_token());
        下载窗口 模型对象(这次, 提问, 选项);
        下载窗体 窗体(模型对象, 选项, 主人, 打开);
        提问.窗口 = &窗体;
        在旁边做([&] { 模型对象.创建完毕(); });
        {
            std::lock_guard lock(锁);
            模型 = &模型对象;
            if (放弃) 模型对象.中断();
        }
        窗体.开始();
        窗体.exec();
        窗体.停下();
        {
            std::lock_guard lock(锁);
            模型 = nullptr;
        }
        询问停止.request_stop();
        在旁边做([&] { 模型对象.结束(); });
        return !这次.下载中断;
    }
};

void 拷入(const 下载请求& 来源, 下载请求& 目标) {
    目标.下载地址表 = 来源.下载地址表;
    目标.下载路径表 = 来源.下载路径表;
    目标.校验表 = 来源.校验表;
    目标.下载目录 = 来源.下载目录;
    目标.下载类型 = 来源.下载类型;
    目标.下载名称 = 来源.下载名称;
}

void 拷回(下载请求& 来源, 下载请求& 目标) {
    目标.下载地址表 = std::move(来源.下载地址表);
    目标.失败表 = std::move(来源.失败表);
    目标.下载中断 = 来源.下载中断.load();
}

}  // namespace

Qt下载窗口入口::Qt下载窗口入口(QWidget* 主人, 下载选项 选项, 网址打开器 打开)
    : 主人_(主人), 选项_(std::move(选项)), 打开_(std::move(打开)) {}

bool 打开下载窗口于(download::下载窗口入口& 入口, QWidget* 主人, 下载请求& 请求,
                    std::stop_token 停止) {
    if (auto* 可指定 = dynamic_cast<可指定主人的下载入口*>(&入口))
        return 可指定->打开下载窗口于(主人, 请求, std::move(停止));
    return 入口.打开下载窗口(请求, std::move(停止));
}

bool Qt下载窗口入口::打开下载窗口于(QWidget* 主人, 下载请求& 请求, std::stop_token 停止) {
    QPointer<QWidget> 这次主人 = 主人 ? QPointer<QWidget>(主人) : 主人_;
    auto 运行 = std::make_shared<下载运行>();
    拷入(请求, 运行->请求);
    运行->选项 = 选项_;
    运行->打开 = 打开_;
    if (QCoreApplication* 应用 = QCoreApplication::instance()) {
        std::stop_callback 停(停止, [运行] { 运行->中断(); });
        在界面线程等待<bool>(
            应用,
            [主人 = 这次主人, 运行] {
                运行->主人 = 主人;  // a guarded pointer: null if the owner has gone meanwhile
                return 运行->运行();
            },
            停止, false);
    }
    if (!运行->已完成()) {  // stopped, or the UI went away, before the window had gone
        运行->中断();
        请求.下载中断 = true;
        return false;
    }
    拷回(运行->请求, 请求);
    return !请求.下载中断;
}

}  // namespace orv::ui
