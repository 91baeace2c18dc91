/*
 * Builds the quick-links editor window and the "Add Link..." command. FavesEditor loads the whole
 * quick-links file as text when it is built and writes it back in done(), whichever way the window
 * closes; m_saved stops a second done() from writing again. AddQuickLink reads the folder and name
 * the shared file dialog leaves in Shared(), checks that the file exists, appends its line to the
 * file and adds the tree node even when the append failed.
 */
#include "tagtree/quick_links_dialog.h"

#include "state/editor_state.h"
#include "tagtree/quick_links.h"
#include "tagtree/tag_tree_model.h"
#include "tagtree/tag_tree_view.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Plain text with word wrap, so the long instructions wrap at the fixed width instead of widening
// the window.
QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

FavesEditor::FavesEditor(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FavesEditor"));
    setWindowTitle(QStringLiteral("Quick Links Editor"));

    Label1 = NamedLabel("Label1",
                        QStringLiteral("Enter each link to a document you want below, one per "
                                       "line, then close this window to save the links."),
                        this);
    Label2 = NamedLabel("Label2",
                        QStringLiteral("The links will change next time you run Veltrano."), this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setPlainText(QuickLinksEditorText());

    // The designed size, grown where the fonts in use need more lines for the
    // words above the box; the box takes what is left.
    auto *layout = new QVBoxLayout(this);
    // Sizes are given in twips and converted for this widget's screen: 120 twips on the sides and
    // bottom, 20 at the top.
    const int edge = Twips::toPixels(this, 120);
    layout->setContentsMargins(edge, Twips::toPixels(this, 20), edge, edge);
    layout->setSpacing(Twips::toPixels(this, 60));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Text1, 1);
    Text1->setMinimumHeight(Twips::toPixels(this, 3600));
    // Polished first so the labels' fonts are set when heightForWidth measures the wrapped text.
    ensurePolished();
    const int width = Twips::toPixels(this, 6015);
    // The width is always 6015 twips; the height is the larger of 5055 twips and what the layout
    // needs at that width, so longer label text makes the window taller, never wider.
    setFixedSize(width, std::max(Twips::toPixels(this, 5055), heightForWidth(width)));
}

void FavesEditor::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}

void FavesEditor::done(int result)
{
    // The close box and Esc both end here.
    QString reason;
    // A failed save is reported, yet the window still closes; m_saved is set either way, so a
    // second done() writes nothing.
    if (!m_saved && !SaveQuickLinksEditorText(Text1->toPlainText(), &reason))
        ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("Quick Links"),
                         QStringLiteral("The links could not be saved to ") + QuickLinksPath() +
                             QStringLiteral(": ") + reason + QLatin1Char('.'));
    m_saved = true;
    QDialog::done(result);
}

void EditQuickLinks(QWidget *owner)
{
    FavesEditor window(owner);
    window.exec();
}

void AddQuickLink(TagTreeView &tree, QWidget *owner)
{
    ShowFileDialog(QStringLiteral("Add New Quick Link..."), QStringLiteral("index.html"),
                   QStringLiteral("*.htm*;*.css;*.js;*.txt;*.gif;*.jpg;*.pl;*.xml;*.swf;*.java;"
                                  "*.class;*.php*;*.asp"),
                   QStringLiteral("Web Document Formats"), QStringLiteral("Add"), owner);
    // ShowFileDialog returns nothing itself; the chosen folder and name are read from the shared
    // state after it returns.
    const QString path = Shared().ChosenPath;
    const QString file = Shared().ChosenFile;
    // An empty name with a folder is not a cancel: it is looked up too.
    if (path.isEmpty() && file.isEmpty()) return;
    // Letter case counts here: the name found on disk must equal the chosen name exactly.
    const QString refusal = QuickLinkRefusal(path, file);
    if (!refusal.isEmpty()) {
        ShowPlainMessage(owner, QMessageBox::Critical, QStringLiteral("Quick Links"), refusal);
        return;
    }
    const QString line = path + file;
    QString reason;
    // The node is added even when storing fails, so the link still works until the program closes.
    if (!AppendQuickLinkLine(line, &reason))
        ShowPlainMessage(owner, QMessageBox::Critical, QStringLiteral("Quick Links"),
                         QStringLiteral("The link could not be stored in ") + QuickLinksPath() +
                             QStringLiteral(": ") + reason +
                             QStringLiteral(". It is kept for this session only."));
    // A repeated line is still stored; the tree refuses its second node.
    tree.addNode(QuickLinksParentKey, QuickLinkKey(line), line, TreeIcon::Link);
}
