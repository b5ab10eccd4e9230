/*
 * Edits a record's name and description on string copies and writes them into the record only
 * after the last check has passed. DoDataExchange moves the texts between copies and edits and
 * refuses what the project file cannot store; OnOK then adds the rules about empty and duplicate
 * names. Texts are UTF-8 in memory, while the name's length is measured in Windows-1252 bytes.
 * Line ends are line feeds in the edit and CR LF in a changed description.
 */
#include "CMenue02.h"

#include "database/CDBObject.h"
#include "database/CDataBase.h"
#include "geometry/StringTable.h"
#include "geometry/TextHelpers.h"
#include "output/DialogControls.h"
#include "output/QtTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNameMissing = 2038;
constexpr int kNameTaken = 2039;
constexpr int kUnstorableCharacter = 2040;
constexpr int kTextTooLong = 61716;

// The project file ends the lines of a description with CR LF.
constexpr std::string_view kFileLineEnd = "\r\n";

// The line end goes between lines only: "a" and "b" joined with CR LF give "a", CR LF, "b". No
// lines give an empty text, and an empty last line leaves the text ending in a line end.
std::string JoinLines(const std::vector<std::string_view>& lines, std::string_view lineEnd)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += lineEnd;
        text += lines[i];
    }
    return text;
}

// The edit's text with its paragraphs as line feeds, every other character kept.
std::string EditedText(const QPlainTextEdit& edit)
{
    // toRawText keeps characters such as the no-break space, which toPlainText would turn into a
    // plain space. In exchange it returns Qt's own separators, which have to be replaced here.
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text.toStdString();
}

// Refuses a text with a character the project file cannot hold.
bool CheckStorable(QWidget& field, const std::string& text)
{
    const std::string character = FindUnstorableCharacter(text);
    if (character.empty())
        return true;
    RejectField(field, FormatText(kUnstorableCharacter, character));
    return false;
}

} // namespace

CMenue02::CMenue02(CDBObject& record, QWidget* parent)
    : QDialog(parent), m_record(record), m_name(record.GetName()), m_description(record.GetDescription())
{
    setObjectName(QStringLiteral("CMenue02"));
    setWindowTitle(GetQText(2405));

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("Edit1060"));
    m_descriptionEdit = new QPlainTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("Edit1061"));
    m_descriptionEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the description.
    m_descriptionEdit->setTabChangesFocus(true);
    auto* nameLabel = new QLabel(GetQText(2406));
    nameLabel->setBuddy(m_nameEdit);
    auto* descriptionLabel = new QLabel(GetQText(2407));
    descriptionLabel->setBuddy(m_descriptionEdit);

    const StcDialogButtons buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(m_nameEdit);
    layout->addWidget(descriptionLabel);
    layout->addWidget(m_descriptionEdit, 1);
    layout->addLayout(buttons.row);
    resize(370, 255);

    OnInitDialog();
}

bool CMenue02::Run(CDBObject& record, QWidget* parent)
{
    CMenue02 dialog(record, parent);
    return dialog.exec() == QDialog::Accepted;
}

void CMenue02::OnInitDialog()
{
    DoDataExchange(false);
    // A disabled edit still holds its text, so for other records OK reads the description back
    // with the same lines and leaves it as it was.
    m_descriptionEdit->setEnabled(m_record.GetClassID().Intersects(CID_DBProjekt));
    // The dialog opens on the name, selected for typing over.
    m_nameEdit->setFocus();
    m_nameEdit->selectAll();
}

bool CMenue02::DoDataExchange(bool saveAndValidate)
{
    if (!saveAndValidate) {
        // The limit has to be set before the text, since QLineEdit cuts a text that exceeds it. A
        // name of 30 characters raises the limit to 30, one of 10 leaves it at 24.
        const QString name = QString::fromStdString(m_name);
        // A longer name from elsewhere is shown whole and refused on OK; typing cannot lengthen it.
        m_nameEdit->setMaxLength(std::max<int>(MaxNameLength, static_cast<int>(name.size())));
        m_nameEdit->setText(name);
        m_descriptionEdit->setPlainText(QString::fromStdString(JoinLines(SplitPrintedLines(m_description), "\n")));
        return true;
    }
    const std::string name = m_nameEdit->text().toStdString();
    if (!CheckStorable(*m_nameEdit, name))
        return false;
    // Counts bytes as the file stores them, not UTF-8 bytes: 24 times "ä" are 48 bytes in UTF-8
    // but 24 in Windows-1252, and pass.
    if (ToWindows1252(name).size() > static_cast<std::size_t>(MaxNameLength)) {
        RejectField(*m_nameEdit, FormatFieldMessage(kTextTooLong, std::to_string(MaxNameLength)));
        return false;
    }
    const std::string description = EditedText(*m_descriptionEdit);
    if (!CheckStorable(*m_descriptionEdit, description))
        return false;
    // Both fields have passed by now; a refusal further up leaves both copies as they were.
    m_name = name;
    // A description whose lines are unchanged keeps its own line ends.
    if (SplitPrintedLines(description) != SplitPrintedLines(m_description))
        m_description = JoinLines(SplitPrintedLines(description), kFileLineEnd);
    return true;
}

void CMenue02::OnOK()
{
    if (!DoDataExchange(true))
        return;
    if (m_name.empty()) {
        RejectField(*m_nameEdit, GetText(kNameMissing));
        return;
    }
    const CDataBase* store = m_record.GetOwner();
    // An unchanged name is not looked up, because the search could find the stored record itself.
    // A record without an owner has no store to search, so its name is accepted.
    if (m_name != m_record.GetName() && store && store->FindByName(m_name, m_record.GetClassID())) {
        RejectField(*m_nameEdit, GetText(kNameTaken));
        return;
    }
    m_record.SetName(m_name);
    m_record.SetDescription(m_description);
    accept();
}
