#include "ui/preview_beside_ui.h"

#include "document/preview_file.h"
#include "editor/text_area.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "preview/preview_view.h"
#include "ui/editor_view_ui.h"
#include "ui/main_window.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

PreviewBesideUi::PreviewBesideUi(Form1 &window) : QObject(&window), m_window(window)
{
    MenuView_PreviewBeside =
        NamedAction(&window, "MenuView_PreviewBeside", QStringLiteral("Preview &Beside"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    MenuView_PreviewBeside->setCheckable(true);
    connect(MenuView_PreviewBeside, &QAction::triggered, this, [this](bool on) {
        setOn(on);
        m_window.view()->settings().previewBeside = on;
        m_window.view()->remember();
        m_window.focusText();
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PreviewBesideUi::update);
    // Dragging the divider moves it many times a second; the file is written
    // once it rests.
    m_sizesTimer.setSingleShot(true);
    m_sizesTimer.setInterval(PauseMs);
    connect(&m_sizesTimer, &QTimer::timeout, this, &PreviewBesideUi::rememberSizes);
    // Every change, a file read in included; the text area outlives this
    // object while the window is torn down.
    window.text()->addChangeListener([self = QPointer<PreviewBesideUi>(this)]() {
        if (self) self->onTextChanged();
    });
}

PreviewBesideUi::~PreviewBesideUi()
{
    const QString copy = PreviewBesideFilePath();
    if (!copy.isEmpty()) QFile::remove(copy);
}

QWidget *PreviewBesideUi::wrap(QWidget *text)
{
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("PreviewBesideSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_pane = new QWidget;
    m_pane->setObjectName(QStringLiteral("PreviewBesidePane"));
    auto *layout = new QVBoxLayout(m_pane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("PreviewBesideNote"));
    m_note->setTextFormat(Qt::PlainText); // file names and reasons
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    layout->addWidget(m_note);
    // A placeholder until the first update: the engine loads only then.
    m_view = new PreviewView;
    m_view->setObjectName(QStringLiteral("PreviewBeside"));
    layout->addWidget(m_view, 1);
    m_splitter->addWidget(text);
    m_splitter->addWidget(m_pane);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    m_pane->installEventFilter(this);
    m_splitter->installEventFilter(this);
    connect(m_view, &PreviewView::loadFinished, this, [this](bool ok) {
        if (ok) scrollNearCaret();
    });
    connect(m_splitter, &QSplitter::splitterMoved, &m_sizesTimer, qOverload<>(&QTimer::start));

    const bool on = m_window.view()->settings().previewBeside;
    MenuView_PreviewBeside->setChecked(on);
    setOn(on);
    return m_splitter;
}

void PreviewBesideUi::setOn(bool on)
{
    if (!on) m_timer.stop();
    m_pane->setVisible(on);
    // After the splitter has made room for the pane shown again.
    if (on) restoreSizesLater();
    // Shown, the pane's show event has the preview brought up to date: at
    // start-up that is once the window shows, never before.
    m_stale = true;
    if (on && m_pane->isVisible()) m_timer.start(0);
}

void PreviewBesideUi::restoreSizes()
{
    // The widths were remembered for a window of another size, and until
    // the window is laid out the splitter has none of its own: the share of
    // each is kept, once the splitter has its width.
    const int total = m_splitter->width() - m_splitter->handleWidth();
    if (!m_splitter->isVisible() || total <= 0) {
        m_sizesPending = true;
        return;
    }
    m_sizesPending = false;
    const ViewSettings &settings = m_window.view()->settings();
    const int sum = settings.besideText + settings.besidePreview;
    const double share = sum > 0 ? double(settings.besideText) / sum : 0.5;
    const int text = qRound(total * share);
    m_splitter->setSizes({text, total - text});
}

void PreviewBesideUi::restoreSizesLater()
{
    m_sizesPending = true;
    QTimer::singleShot(0, this, [this]() {
        if (m_sizesPending && m_pane->isVisible()) restoreSizes();
    });
}

void PreviewBesideUi::documentShown()
{
    m_stale = true;
    if (MenuView_PreviewBeside->isChecked()) m_timer.start(0);
}

bool PreviewBesideUi::eventFilter(QObject *watched, QEvent *event)
{
    // After the splitter's own handling of its new size.
    if (watched == m_splitter && event->type() == QEvent::Resize && m_sizesPending)
        restoreSizesLater();
    // Not at once: the window paints first, the engine loads after.
    if (watched == m_pane && event->type() == QEvent::Show && m_stale &&
        MenuView_PreviewBeside->isChecked())
        m_timer.start(PauseMs);
    return QObject::eventFilter(watched, event);
}

void PreviewBesideUi::onTextChanged()
{
    // The only work a keystroke does here.
    if (!MenuView_PreviewBeside->isChecked()) return;
    m_stale = true;
    const qsizetype size = m_window.text()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    m_timer.start(size > SlowSize ? SlowPauseMs : PauseMs);
}

void PreviewBesideUi::update()
{
    if (!MenuView_PreviewBeside->isChecked() || !m_pane->isVisible()) return;
    m_stale = false;
    TextArea *text = m_window.text();
    const qsizetype size = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (size > MaxSize) {
        showNote(QStringLiteral("The document is too large (%1 MB) to be previewed as you type; "
                                "the Quick View tab shows it.")
                     .arg(size / (1024 * 1024)));
        return;
    }
    const EditorState &state = m_window.state();
    // A document with a file of its own finds its pictures beside it; a new
    // one in the folder the side pane shows, as in Quick View.
    const QString base =
        IsUntitled(state) ? m_window.sidePane()->fileList()->directory() : state.FilesPath;
    QString reason;
    // A note in the pane, never a message box: this runs at every pause.
    if (!SaveBesideCopy(base, m_window.document().fileBytes(), &reason)) {
        showNote(QStringLiteral("Unable to write the preview file ") + PreviewBesideFilePath() +
                 QStringLiteral(": ") + reason);
        return;
    }
    showNote(QString());
    const long lines = long(text->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    const long caret = long(text->SendScintilla(
        QsciScintillaBase::SCI_LINEFROMPOSITION,
        static_cast<unsigned long>(text->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS))));
    m_caretFraction = lines > 1 ? double(caret) / double(lines - 1) : 0.0;
    m_view->navigateTo(PreviewBesideFilePath());
}

void PreviewBesideUi::showNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void PreviewBesideUi::scrollNearCaret()
{
    // The same share of the page as the caret's line is of the text.
    m_view->runJavaScript(
        QStringLiteral("(function () {"
                       " var e = document.scrollingElement || document.documentElement;"
                       " window.scrollTo(0, %1 * Math.max(0, e.scrollHeight - window.innerHeight));"
                       "})();")
            .arg(m_caretFraction, 0, 'f', 6));
}

void PreviewBesideUi::rememberSizes()
{
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 2 || !m_pane->isVisible()) return;
    ViewSettings &settings = m_window.view()->settings();
    settings.besideText = sizes[0];
    settings.besidePreview = sizes[1];
    m_window.view()->remember();
}
