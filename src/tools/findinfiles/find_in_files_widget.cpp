/*
 * Builds the Find in Files pane and drives one FindInFilesRunner. start() turns the boxes into a
 * FindQuery, clears the results model and starts the runner. Each found batch is appended to the
 * model, and finished ends the searching state; both rewrite the plain-text progress label. The
 * project's file list comes from the function given to setProjectSource and is read again before
 * each search. A delegate draws the text column with the match in bold, taken from the model's
 * MarkRole.
 */
#include "tools/findinfiles/find_in_files_widget.h"

#include "tools/findinfiles/find_in_files_runner.h"
#include "tools/findinfiles/find_results_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// The text column with its match in bold; drawn by hand, since rich text
// for each of 100,000 rows would be slow (and a line may hold markup).
class MarkedTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // MarkRole holds the match as a point: x is its start and y its length in the shown text.
        // Other columns, and rows with no marked length, paint as usual.
        const QPoint mark = index.data(FindResultsModel::MarkRole).toPoint();
        if (index.column() != FindResultsModel::TextColumn || mark.y() <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style draws background, selection and focus with the text left out, and the text is
        // then drawn over them by hand.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        // The text area is the style's text rectangle, 3 pixels narrower on each side.
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                               .adjusted(3, 0, -3, 0);
        painter->save();
        // The clip keeps long text inside the cell.
        painter->setClipRect(area);
        painter->setPen(item.palette.color(QPalette::Normal, (item.state & QStyle::State_Selected)
                                                                 ? QPalette::HighlightedText
                                                                 : QPalette::Text));
        QFont bold = item.font;
        bold.setBold(true);
        // For "a <b>x</b>" with mark (3, 1), the parts are "a <", "b" and ">x</b>". Each part is
        // drawn as plain characters, so markup is never read.
        const QString parts[3] = {text.left(mark.x()), text.mid(mark.x(), mark.y()),
                                  text.mid(mark.x() + mark.y())};
        int x = area.left();
        // Each part starts where the last one's width ended. Drawing stops once x reaches the
        // area's right edge, since nothing more would show.
        for (int i = 0; i < 3 && x < area.right(); ++i) {
            painter->setFont(i == 1 ? bold : item.font);
            const QFontMetrics metrics(painter->font());
            painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += metrics.horizontalAdvance(parts[i]);
        }
        painter->restore();
    }
};

// The limit is spelt out as 100,000 in showProgress, so changing kMaxHits fails the build until
// that text changes too.
static_assert(kMaxHits == 100000, "the progress line names the limit");

QString countText(qsizetype n, const char *one, const char *many)
{
    // Gives "1 file" for 1, and "0 files" or "3 files" otherwise.
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

FindInFilesWidget::FindInFilesWidget(QWidget *parent)
    : QWidget(parent), m_model(new FindResultsModel(this)), m_runner(new FindInFilesRunner(this))
{
    buildControls();
    connect(m_runner, &FindInFilesRunner::found, this, &FindInFilesWidget::onFound);
    connect(m_runner, &FindInFilesRunner::finished, this, &FindInFilesWidget::onFinished);
    // Fills the boxes with the defaults, the default file types among them.
    setSettings(FindInFilesSettings());
}

void FindInFilesWidget::buildControls()
{
    // Sets each control's object name to the member's name, so the controls can be found by name.
    const auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    FindText = new QLineEdit;
    FindFolder = new QLineEdit;
    FindFiles = new QLineEdit;
    FindFolderPick = new QToolButton;
    FindFolderPick->setText(QStringLiteral("..."));
    FindFolderPick->setToolTip(QStringLiteral("Choose the folder to search"));
    FindMatchCase = new QCheckBox(QStringLiteral("Match &case"));
    FindWholeWord = new QCheckBox(QStringLiteral("&Whole word"));
    FindRegex = new QCheckBox(QStringLiteral("Regular e&xpression"));
    FindInProject = new QCheckBox(QStringLiteral("&Project files only"));
    FindStart = new QPushButton(QStringLiteral("Find"));
    FindProgressLabel = new QLabel;
    FindProgressLabel->setTextFormat(Qt::PlainText);
    FindResults = new QTreeView;
    for (auto [widget, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {FindText, "FindText"},
             {FindFolder, "FindFolder"},
             {FindFolderPick, "FindFolderPick"},
             {FindFiles, "FindFiles"},
             {FindMatchCase, "FindMatchCase"},
             {FindWholeWord, "FindWholeWord"},
             {FindRegex, "FindRegex"},
             {FindInProject, "FindInProject"},
             {FindStart, "FindStart"},
             {FindProgressLabel, "FindProgress"},
             {FindResults, "FindResults"}})
        named(widget, name);

    FindResults->setModel(m_model);
    FindResults->setRootIsDecorated(false);
    FindResults->setUniformRowHeights(true); // 100,000 rows are laid out without measuring each
    FindResults->setAllColumnsShowFocus(true);
    // Only the text column gets the bold-match delegate.
    FindResults->setItemDelegateForColumn(FindResultsModel::TextColumn,
                                          new MarkedTextDelegate(FindResults));
    FindResults->header()->setStretchLastSection(true);
    // The file column starts 240 pixels wide and the line column 60; the last column takes the
    // rest.
    FindResults->header()->resizeSection(FindResultsModel::FileColumn, 240);
    FindResults->header()->resizeSection(FindResultsModel::LineColumn, 60);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    auto *findLabel = new QLabel(QStringLiteral("&Find:"));
    findLabel->setBuddy(FindText);
    auto *folderLabel = new QLabel(QStringLiteral("&In folder:"));
    folderLabel->setBuddy(FindFolder);
    auto *filesLabel = new QLabel(QStringLiteral("File &types:"));
    filesLabel->setBuddy(FindFiles);
    // Row 0 holds the pattern, its options and the button. Row 1 holds the folder with its picker,
    // the file types and the project box.
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindText, 0, 1, 1, 2);
    auto *options = new QHBoxLayout;
    options->addWidget(FindMatchCase);
    options->addWidget(FindWholeWord);
    options->addWidget(FindRegex);
    grid->addLayout(options, 0, 3, 1, 2);
    grid->addWidget(FindStart, 0, 5);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(FindFolder, 1, 1);
    grid->addWidget(FindFolderPick, 1, 2);
    grid->addWidget(filesLabel, 1, 3);
    grid->addWidget(FindFiles, 1, 4);
    grid->addWidget(FindInProject, 1, 5);
    // Spare width goes to the folder column and the file types column at 3 to 1.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addWidget(FindProgressLabel);
    layout->addWidget(FindResults, 1);

    // Enter in any of the three boxes starts a search, even while one runs, because start()
    // cancels the running one first.
    for (QLineEdit *box : {FindText, FindFolder, FindFiles})
        connect(box, &QLineEdit::returnPressed, this, &FindInFilesWidget::start);
    // One button both starts and cancels, going by whether the runner runs; setSearching sets its
    // text.
    connect(FindStart, &QPushButton::clicked, this, [this]() {
        if (isSearching())
            cancel();
        else
            start();
    });
    connect(FindFolderPick, &QToolButton::clicked, this, &FindInFilesWidget::pickFolder);
    // While project files are searched, the folder is not used, so its box and picker are
    // disabled.
    connect(FindInProject, &QCheckBox::toggled, this, [this](bool on) {
        FindFolder->setEnabled(!on);
        FindFolderPick->setEnabled(!on);
    });
    // The chosen row's path, line and column go out through openRequested.
    connect(FindResults, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (!index.isValid()) return;
        const FindHit &hit = m_model->hit(index.row());
        emit openRequested(hit.path, hit.line, hit.column);
    });
    // No project source is set yet at this point, so this clears and disables the project box.
    refreshProject(false);
}

void FindInFilesWidget::setSettings(const FindInFilesSettings &settings)
{
    FindText->setText(settings.text);
    FindFolder->setText(settings.folder);
    FindFiles->setText(settings.files);
    FindMatchCase->setChecked(settings.options.matchCase);
    FindWholeWord->setChecked(settings.options.wholeWord);
    FindRegex->setChecked(settings.options.regex);
}

FindInFilesSettings FindInFilesWidget::settings() const
{
    FindInFilesSettings settings;
    settings.text = FindText->text();
    settings.folder = FindFolder->text();
    settings.files = FindFiles->text();
    settings.options.matchCase = FindMatchCase->isChecked();
    settings.options.wholeWord = FindWholeWord->isChecked();
    settings.options.regex = FindRegex->isChecked();
    return settings;
}

void FindInFilesWidget::setFolder(const QString &folder)
{
    FindFolder->setText(folder);
}

void FindInFilesWidget::setPattern(const QString &text)
{
    FindText->setText(text);
}

void FindInFilesWidget::setProjectSource(std::function<QStringList()> files)
{
    m_projectSource = std::move(files);
    refreshProject(true);
}

void FindInFilesWidget::refreshProject(bool suggest)
{
    // had tells whether files were known before this call. suggest then ticks the box only when a
    // project has just appeared, so an untick on a later refresh stays.
    const bool had = !m_projectFiles.isEmpty();
    m_projectFiles = m_projectSource ? m_projectSource() : QStringList();
    FindInProject->setEnabled(!m_projectFiles.isEmpty());
    // A project just opened is what the user most likely means to search.
    if (m_projectFiles.isEmpty())
        FindInProject->setChecked(false);
    else if (!had && suggest)
        FindInProject->setChecked(true);
}

void FindInFilesWidget::focusPattern()
{
    FindText->setFocus();
    FindText->selectAll();
}

void FindInFilesWidget::pickFolder()
{
    // Opens at the folder in the box. A cancelled dialog returns an empty string and leaves the
    // box unchanged.
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Find in Files"), FindFolder->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty()) FindFolder->setText(folder);
}

bool FindInFilesWidget::isSearching() const
{
    // The runner clears its running state the moment it is cancelled, before its thread has ended.
    return m_runner->isRunning();
}

QString FindInFilesWidget::progressText() const
{
    return FindProgressLabel->text();
}

void FindInFilesWidget::start()
{
    // The project may have closed or changed since the pane was opened.
    refreshProject(false);
    const FindInFilesSettings chosen = settings();
    FindQuery query;
    query.text = chosen.text;
    query.options = chosen.options;
    // Only the folder is trimmed; the pattern and the file types go through as typed.
    query.folder = chosen.folder.trimmed();
    query.filePattern = chosen.files;
    if (FindInProject->isChecked() && !m_projectFiles.isEmpty()) query.files = m_projectFiles;
    // Cancelling a running search emits finished at once, and with it the button goes back to Find
    // before the model is cleared.
    m_runner->cancel();
    m_model->clear(query.folder);
    // A folder search whose folder does not exist never starts the runner, and the message
    // replaces the progress text.
    if (query.files.isEmpty() && !QFileInfo(query.folder).isDir()) {
        FindProgressLabel->setText(query.folder.isEmpty()
                                       ? QStringLiteral("Choose a folder to search.")
                                       : QStringLiteral("There is no folder ") + query.folder);
        return;
    }
    QString error;
    if (!m_runner->start(query, &error)) {
        // With a regular expression the matcher's reason is prefixed; otherwise it is shown as it
        // stands.
        FindProgressLabel->setText(chosen.options.regex && !chosen.text.isEmpty()
                                       ? QStringLiteral("Invalid regular expression: ") + error
                                       : error);
        return;
    }
    setSearching(true);
    // The label reads "Searching: 0 files, 0 matches" until the first batch arrives.
    showProgress(FindProgress(), true);
    emit searchStarted();
}

void FindInFilesWidget::cancel()
{
    m_runner->cancel();
}

void FindInFilesWidget::onFound(const std::vector<FindHit> &hits, const FindProgress &progress)
{
    // Each batch is appended as it arrives, and the label shows the running counts.
    m_model->append(hits);
    showProgress(progress, true);
}

void FindInFilesWidget::onFinished(const FindProgress &progress)
{
    // Comes both when a search ends and straight from cancel().
    setSearching(false);
    showProgress(progress, false);
}

void FindInFilesWidget::showProgress(const FindProgress &progress, bool running)
{
    // A finished search with 3 files and 1 match reads "1 match in 3 files searched". With 2 files
    // skipped, " (2 files skipped: too large, not text or unreadable)" follows.
    const QString files = countText(progress.filesSearched, "file", "files");
    const QString matches = countText(progress.matches, "match", "matches");
    QString text;
    if (running)
        text = QStringLiteral("Searching: %1, %2").arg(files, matches);
    else if (progress.cancelled)
        text = QStringLiteral("Cancelled after %1, %2").arg(files, matches);
    else
        text = QStringLiteral("%1 in %2 searched").arg(matches, files);
    if (progress.filesSkipped > 0)
        text += QStringLiteral(" (%1 skipped: too large, not text or unreadable)")
                    .arg(countText(progress.filesSkipped, "file", "files"));
    if (progress.limitReached) text += QStringLiteral("; stopped at the first 100,000 matches");
    FindProgressLabel->setText(text);
}

void FindInFilesWidget::setSearching(bool searching)
{
    // Only the button's text changes; every box stays editable during a search.
    FindStart->setText(searching ? QStringLiteral("Cancel") : QStringLiteral("Find"));
}
