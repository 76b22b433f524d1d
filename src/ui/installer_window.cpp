#include "ui/installer_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "download/box.h"
#include "installer/install_controller.h"
#include "platform/memory_trim.h"
#include "ui/installer_window_port.h"
#include "ui/message_box.h"
#include "ui/skin/fonts.h"

namespace orv::ui {

using installer::目录种类;

namespace {

窗口外观 整合包窗口外观() {
    窗口外观 外观;
    外观.标题 = QStringLiteral("OrvLauncher - 游戏下载");
    外观.客户区 = QSize(720, 450);
    外观.关闭按钮名 = QStringLiteral("按钮_关闭");
    外观.关闭按钮位置 = QRect(679, 0, 39, 20);
    外观.最小化按钮名 = QStringLiteral("按钮_最小化");
    外观.最小化按钮位置 = QRect(651, 0, 29, 20);
    return 外观;
}

constexpr auto 整合包窗口样式 = R"(
QLabel { color: #f2f5ef; }
QLabel#xx { color: #1d2b22; background: rgba(242, 245, 239, 235); border: 1px solid #a0b0a6;
  border-radius: 4px; font-size: 15px; }
QLabel#bmcl { color: #dfe8da; }
QLabel#列表失败 { color: #7a1f1a; background: rgba(242, 245, 239, 240); border: 1px solid #c8423a;
  border-radius: 4px; padding: 6px; }
QPushButton#重试 { color: #ffffff; background: rgba(47, 143, 91, 220); border: 1px solid #1d5c3a;
  border-radius: 4px; font-size: 14px; }
QPushButton#重试:hover { background: rgba(58, 166, 107, 235); }
QRadioButton { color: #f2f5ef; font-size: 14px; spacing: 6px; }
QRadioButton:disabled { color: #a8b4a2; }
QRadioButton::indicator { width: 12px; height: 12px; border-radius: 7px; border: 1px solid #f2f5ef;
  background: rgba(0, 0, 0, 70); }
QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5,
  fx: 0.5, fy: 0.5, stop: 0 #ffffff, stop: 0.45 #ffffff, stop: 0.55 #2f8f5b, stop: 1 #2f8f5b); }
QTreeWidget#列表 { color: #1d2b22; background: rgba(242, 245, 239, 225); border: 1px solid #a0b0a6;
  alternate-background-color: rgba(226, 234, 222, 225); }
QTreeWidget#列表:disabled { color: #6f7b72; }
QTreeWidget#列表::item:selected { background: #2f8f5b; color: #ffffff; }
QHeaderView::section { color: #1d2b22; background: rgba(214, 224, 208, 240); border: none;
  border-right: 1px solid #a0b0a6; padding: 2px 3px; }
QPushButton#下载EX { color: #ffffff; background: rgba(47, 143, 91, 220); border: 1px solid #1d5c3a;
  border-radius: 4px; font-size: 16px; }
QPushButton#下载EX:hover { background: rgba(58, 166, 107, 235); }
QPushButton#下载EX:disabled { background: rgba(60, 80, 68, 220); color: #c9d3c4; }
QPushButton#更新 { color: #1d2b22; background: rgba(242, 245, 239, 225); border: 1px solid #a0b0a6;
  border-radius: 3px; font-size: 14px; }
QPushButton#更新:hover { background: #ffffff; }
QPushButton#更新:disabled { color: #8a968e; }
QComboBox#加载器, QComboBox#游戏版本 { color: #1d2b22; background: rgba(242, 245, 239, 235);
  border: 1px solid #a0b0a6; border-radius: 3px; padding-left: 4px; }
QComboBox#加载器:disabled, QComboBox#游戏版本:disabled { color: #8a968e; }
QComboBox#资源 { color: #1d2b22; background: rgba(242, 245, 239, 235); border: 1px solid #a0b0a6;
  border-radius: 3px; padding-left: 6px; font-size: 14px; }
)";

// A radio button that changes only when its handler marks it: a click while an install runs
// must leave the catalogue choice as it was.
class 单选按钮 : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

struct 单选定义 {
    目录种类 种类;
    const char* 名字;
    const char* 文字;
    QRect 位置;
};

constexpr 单选定义 单选表[] = {
    {目录种类::原版, "原版单选", "官方原版", {24, 30, 96, 26}},
    {目录种类::Forge, "Forge单选", "Forge", {128, 30, 80, 26}},
    {目录种类::OptiFine, "Opt单选", "OptiFine", {216, 30, 96, 26}},
    {目录种类::LiteLoader, "Lite单选", "Liteloader", {320, 30, 104, 26}},
};

// The newer loaders share one drop-down to the right of the radio buttons, which keep their
// places; they are listed per game version, chosen beside it.
struct 加载器定义 {
    目录种类 种类;
    const char* 文字;
};

constexpr 加载器定义 加载器表[] = {
    {目录种类::Forge新版, "新版Forge"},
    {目录种类::NeoForge, "NeoForge"},
    {目录种类::Fabric, "Fabric"},
    {目录种类::Quilt, "Quilt"},
};

template <class 控件>
控件* 放置(控件* 件, const char* 名字, QRect 位置) {
    件->setObjectName(QString::fromUtf8(名字));
    件->setGeometry(位置);
    return 件;
}

QString 转(const std::string& 文本) {
    return QString::fromStdString(文本);
}

}  // namespace

整合包窗口::整合包窗口(整合包窗口接线 接线, QWidget* 主窗口)
    : 皮肤窗口(整合包窗口外观(), 主窗口), 接线_(std::move(接线)) {
    setObjectName(QStringLiteral("整合包窗口"));
    // A top-level window of its own beside the main window, so that it minimises by itself.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setStyleSheet(QString::fromUtf8(整合包窗口样式));
    建立控件(主窗口);
    界面_ = std::make_unique<整合包窗口界面>(*this, 接线_.下载窗口);
    控制器_ = std::make_unique<installer::安装控制器>(*界面_);
    连接事件();
    // The creation sequence: the list waits for its first catalogue, the timer runs, and the
    // vanilla catalogue is fetched.
    列表_->setEnabled(false);
    时钟2_->start();
    选择目录(目录种类::原版);
}

整合包窗口::~整合包窗口() {
    界面_->请求停止();
    控制器_->关闭(接线_.环境.游戏目录);
}

void 整合包窗口::建立控件(QWidget* 主窗口) {
    // The main window's background picture, as the main window shows it now.
    if (auto* 主背景 =
            主窗口 ? 主窗口->findChild<QLabel*>(QStringLiteral("bg"), Qt::FindDirectChildrenOnly)
                   : nullptr;
        主背景 && !主背景->pixmap().isNull())
        置背景(主背景->pixmap());

    for (const 单选定义& 定义 : 单选表) {
        auto* 件 = 放置(new 单选按钮(QString::fromUtf8(定义.文字), this), 定义.名字, 定义.位置);
        件->setFont(界面字体(14));
        件->setFocusPolicy(Qt::NoFocus);
    }

    加载器_ = 放置(new QComboBox(this), "加载器", {432, 30, 124, 26});
    加载器_->setFont(界面字体(13));
    加载器_->setPlaceholderText(QStringLiteral("更多加载器"));
    for (const 加载器定义& 定义 : 加载器表)
        加载器_->addItem(QString::fromUtf8(定义.文字), static_cast<int>(定义.种类));
    加载器_->setCurrentIndex(-1);
    游戏版本_ = 放置(new QComboBox(this), "游戏版本", {562, 30, 134, 26});
    游戏版本_->setFont(界面字体(13));
    游戏版本_->setEditable(true);
    游戏版本_->setInsertPolicy(QComboBox::NoInsert);
    游戏版本_->lineEdit()->setPlaceholderText(QStringLiteral("游戏版本"));
    游戏版本_->setToolTip(
        QStringLiteral("新版Forge、NeoForge、Fabric和Quilt列出这个游戏版本的构建"));

    列表_ = 放置(new QTreeWidget(this), "列表", {24, 62, 672, 296});
    列表_->setRootIsDecorated(false);
    列表_->setUniformRowHeights(true);
    列表_->setAlternatingRowColors(true);
    列表_->setSortingEnabled(false);  // row k stays entry k of the table
    列表_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Small enough for the catalogue's 70-pixel columns to show their titles whole.
    列表_->setFont(界面字体(12));
    列表_->header()->setFont(界面字体(12));
    列表_->header()->setStretchLastSection(false);
    列表_->header()->setSectionsMovable(false);

    xx_ =
        放置(new QLabel(QStringLiteral("数据正在处理,请稍候..."), this), "xx", {240, 190, 240, 40});
    xx_->setAlignment(Qt::AlignCenter);
    xx_->setFont(界面字体(15));
    xx_->hide();
    列表失败_ = 放置(new QLabel(this), "列表失败", {110, 150, 500, 70});
    列表失败_->setAlignment(Qt::AlignCenter);
    列表失败_->setWordWrap(true);
    列表失败_->setTextFormat(Qt::PlainText);  // the reason names an address
    列表失败_->setFont(界面字体(14));
    列表失败_->hide();
    重试_ = 放置(new QPushButton(QStringLiteral("重试"), this), "重试", {310, 230, 100, 32});
    重试_->setFocusPolicy(Qt::NoFocus);
    重试_->hide();

    资源_ = 放置(new QComboBox(this), "资源", {24, 370, 180, 32});
    资源_->setFont(界面字体(14));
    更新_ =
        放置(new QPushButton(QStringLiteral("下载资源文件"), this), "更新", {212, 370, 120, 32});
    更新_->setFocusPolicy(Qt::NoFocus);
    下载EX_ = 放置(new QPushButton(转(std::string(installer::空闲标题)), this), "下载EX",
                   {536, 366, 160, 40});
    下载EX_->setFocusPolicy(Qt::NoFocus);
    下载EX_->setEnabled(false);

    bmcl_ = 放置(
        new QLabel(QStringLiteral("感谢 BMCL 提供下载API,Liteloader和OptiFine需要Forge"), this),
        "bmcl", {24, 414, 500, 24});
    bmcl_->setFont(界面字体(13));

    时钟2_ = new QTimer(this);
    时钟2_->setObjectName(QStringLiteral("时钟2"));
    时钟2_->setInterval(300);
    收尾时钟_ = new QTimer(this);
    收尾时钟_->setInterval(50);
}

void 整合包窗口::连接事件() {
    for (const 单选定义& 定义 : 单选表) {
        connect(单选(定义.种类), &QRadioButton::clicked, this,
                [this, 种类 = 定义.种类] { 选择目录(种类); });
    }
    connect(加载器_, &QComboBox::activated, this, [this](int 序号) { 加载器选中(序号); });
    connect(游戏版本_, &QComboBox::activated, this, [this] { 游戏版本选中(); });
    connect(游戏版本_->lineEdit(), &QLineEdit::returnPressed, this, [this] { 游戏版本选中(); });
    connect(下载EX_, &QPushButton::clicked, this, [this] { 下载按下(); });
    connect(更新_, &QPushButton::clicked, this, [this] { 更新按下(); });
    connect(重试_, &QPushButton::clicked, this, [this] { 选择目录(条目表_.种类()); });
    connect(时钟2_, &QTimer::timeout, this, [this] { 时钟周期(); });
    connect(收尾时钟_, &QTimer::timeout, this, [this] { 收尾(); });
}

QRadioButton* 整合包窗口::单选(目录种类 种类) const {
    for (const 单选定义& 定义 : 单选表)
        if (定义.种类 == 种类)
            return findChild<QRadioButton*>(QString::fromUtf8(定义.名字),
                                            Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool 整合包窗口::空闲() const {
    return 下载EX_->text() == 转(std::string(installer::空闲标题));
}

bool 整合包窗口::工作中() const {
    return 控制器_->运行中();
}

void 整合包窗口::选择目录(目录种类 种类) {
    const std::string 游戏版本 =
        installer::按游戏版本(种类) ? 游戏版本_->currentText().trimmed().toStdString() : "";
    // While a worker runs (the controller refuses then too) the list and the choice stay.
    if (关闭中_ || !空闲()) return 标出目录(条目表_.种类());
    if (installer::按游戏版本(种类) && 游戏版本.empty()) {
        标出目录(条目表_.种类());
        显示信息框(this, download::询问框("提示 :", 信息框图标::警告, "请先选择或填写游戏版本。",
                                          {"确认"}));
        return;
    }
    if (!控制器_->获取目录(种类, 接线_.环境.端点, 游戏版本)) return 标出目录(条目表_.种类());
    列表_->clear();
    条目表_ = installer::版本条目表(种类);
    const std::vector<installer::列定义> 列 = installer::目录列(种类);
    列表_->setColumnCount(static_cast<int>(列.size()));
    QStringList 标题;
    for (const auto& 一列 : 列) 标题 << 转(一列.标题);
    列表_->setHeaderLabels(标题);
    for (int i = 0; i < static_cast<int>(列.size()); ++i) 列表_->setColumnWidth(i, 列[i].宽度);
    置目录获取中(true);
    标出目录(种类);
    bmcl_->setText(转(installer::目录说明(种类)));
}

void 整合包窗口::加载器选中(int 序号) {
    if (序号 < 0) return;
    选择目录(static_cast<目录种类>(加载器_->itemData(序号).toInt()));
}

// Another game version refetches a catalogue listed per game version.
void 整合包窗口::游戏版本选中() {
    if (installer::按游戏版本(条目表_.种类())) 选择目录(条目表_.种类());
}

// The radio button or the drop-down entry of the catalogue shown; the others cleared.
void 整合包窗口::标出目录(目录种类 种类) {
    for (const 单选定义& 定义 : 单选表) {
        QRadioButton* 件 = 单选(定义.种类);
        件->setAutoExclusive(false);
        件->setChecked(定义.种类 == 种类);
        件->setAutoExclusive(true);
    }
    加载器_->setCurrentIndex(加载器_->findData(static_cast<int>(种类)));
}

// The game versions offered for the loaders: the releases of the vanilla catalogue (any other
// version can be typed); a version typed or chosen before stays.
void 整合包窗口::记下游戏版本(const installer::版本条目表& 原版表) {
    QStringList 版本;
    for (size_t k = 1; k <= 原版表.行数(); ++k)
        if (原版表.行(k)->字段n(2) == "release") 版本 << 转(原版表.行(k)->字段n(1));
    if (版本.isEmpty()) return;
    const QString 当前 = 游戏版本_->currentText();
    游戏版本_->clear();
    游戏版本_->addItems(版本);
    if (当前.isEmpty())
        游戏版本_->setCurrentIndex(0);
    else
        游戏版本_->setEditText(当前);
}

void 整合包窗口::下载按下() {
    if (关闭中_ || !更新_->isEnabled()) return;
    const QList<QTreeWidgetItem*> 选中 = 列表_->selectedItems();
    if (选中.isEmpty()) return;
    const auto k = static_cast<size_t>(列表_->indexOfTopLevelItem(选中.front()) + 1);
    const installer::版本条目* 条目 = 条目表_.行(k);
    if (!条目 || !控制器_->安装(接线_.环境, 条目表_.种类(), *条目)) return;
    更新_->setEnabled(false);
    下载EX_->setEnabled(false);
}

void 整合包窗口::更新按下() {
    if (关闭中_ || !空闲()) return;
    const std::string 版本 = 资源_->currentIndex() >= 0 ? 资源_->currentText().toStdString() : "";
    控制器_->更新资源(接线_.环境, 版本);
}

// `下载EX` follows the list's choice; while an install or an update runs it stays disabled.
void 整合包窗口::时钟周期() {
    下载EX_->setEnabled(!列表_->selectedItems().isEmpty() && !控制器_->忙());
}

void 整合包窗口::加入资源版本() {
    installer::加入资源版本(*界面_, 接线_.环境.游戏目录);
}

void 整合包窗口::置下载标题(const QString& 标题) {
    下载EX_->setText(标题);
}

void 整合包窗口::置下载可用(bool 可用) {
    下载EX_->setEnabled(可用);
}

void 整合包窗口::置更新标题(const QString& 标题) {
    更新_->setText(标题);
}

void 整合包窗口::置更新可用(bool 可用) {
    更新_->setEnabled(可用);
}

void 整合包窗口::置目录获取中(bool 获取中) {
    列表_->setEnabled(!获取中);
    for (const 单选定义& 定义 : 单选表) 单选(定义.种类)->setEnabled(!获取中);
    加载器_->setEnabled(!获取中);
    游戏版本_->setEnabled(!获取中);
    更新_->setEnabled(!获取中);
    xx_->setVisible(获取中);
    if (获取中) {
        xx_->setText(QStringLiteral("正在获取列表…"));
        列表失败_->hide();
        重试_->hide();
        xx_->raise();
    } else {
        update();
    }
}

void 整合包窗口::显示目录(const installer::版本条目表& 表) {
    条目表_ = 表;
    if (表.种类() == 目录种类::原版) 记下游戏版本(表);
    列表_->setUpdatesEnabled(false);
    列表_->clear();
    QList<QTreeWidgetItem*> 行;
    for (size_t k = 1; k <= 表.行数(); ++k) {
        QStringList 列;
        for (const std::string& 文本 : 表.列文本(k)) 列 << 转(文本);
        行 << new QTreeWidgetItem(列);
    }
    列表_->addTopLevelItems(行);
    列表_->setUpdatesEnabled(true);
}

void 整合包窗口::显示目录失败(const QString& 原因) {
    列表失败_->setText(转(std::string(installer::列表失败文本)) + QStringLiteral(": ") + 原因);
    列表失败_->show();
    列表失败_->raise();
    重试_->show();
    重试_->raise();
}

void 整合包窗口::置已安装版本(const std::vector<std::string>& 版本) {
    资源_->clear();
    for (const std::string& 名称 : 版本) 资源_->addItem(转(名称));
    if (资源_->count() > 0) 资源_->setCurrentIndex(0);
    if (接线_.刷新主窗口版本) 接线_.刷新主窗口版本(版本);
}

信息框结果 整合包窗口::信息框(const 信息框参数& 参数) {
    return 显示信息框(this, 参数);
}

// Close: the worker is asked to stop and from then on reaches nothing here; the window goes at
// once. The work folder is deleted and the window destroyed once the worker has ended, so the
// UI thread never waits for a fetch or a download to notice the stop.
void 整合包窗口::关闭按钮按下() {
    if (关闭中_) return;
    关闭中_ = true;
    界面_->请求停止();
    控制器_->请求停止();
    时钟2_->stop();
    效果关闭();
    收尾时钟_->start();
    收尾();
}

void 整合包窗口::收尾() {
    if (控制器_->运行中() || isVisible()) return;
    收尾时钟_->stop();
    控制器_->关闭(接线_.环境.游戏目录);
    platform::trim_working_set();
    deleteLater();
}

// A close request from the window system takes the close button's road.
void 整合包窗口::closeEvent(QCloseEvent* 事件) {
    事件->ignore();
    关闭按钮按下();
}

整合包窗口* 打开整合包窗口(QWidget* 主窗口, 整合包窗口接线 接线) {
    if (主窗口) {
        for (QWidget* 件 : 主窗口->findChildren<QWidget*>(QStringLiteral("整合包窗口"),
                                                          Qt::FindDirectChildrenOnly)) {
            auto* 已开 = dynamic_cast<整合包窗口*>(件);
            if (!已开 || 已开->关闭中()) continue;
            已开->showNormal();
            已开->raise();
            已开->activateWindow();
            return 已开;
        }
    }
    auto* 窗口 = new 整合包窗口(std::move(接线), 主窗口);
    窗口->show();
    窗口->raise();
    窗口->activateWindow();
    窗口->加入资源版本();
    return 窗口;
}

}  // namespace orv::ui
