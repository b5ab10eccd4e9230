/*
 * Drives the running program for widget tests. One QApplication, set up before the first test and
 * torn down after the last, serves every test, while Start builds a new application object on each
 * call. The helpers then work on that object, so Start must have succeeded before the tree,
 * selection or command helpers are used.
 */
#include "UiTestSupport.h"

#include "CommandIds.h"

#include "database/CDataBase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One QApplication on the offscreen platform for the whole test program.
class CQtEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication picks its platform plugin while it is constructed, so the variable must be
        // set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    // QApplication keeps references to argc and argv, so they are members that outlive it.
    int m_argc = 1;
    char m_name[16] = "tarvel_ui_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// Registered during static initialisation, hence before the tests run; googletest takes ownership
// and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment);

void CollectTexts(const QTreeWidgetItem* item, int depth, std::vector<std::string>& texts)
{
    texts.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i)
        CollectTexts(item->child(i), depth + 1, texts);
}

} // namespace

void TypeInto(QLineEdit* edit, const QString& text)
{
    // Clearing by key first means an empty text leaves the edit empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void ClickButton(QWidget& widget, const char* name)
{
    auto* button = widget.findChild<QPushButton*>(QLatin1String(name));
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

int AppendRecord(CDataBase& store, CDBObject& record, const char* name)
{
    record.SetName(name);
    store.BeginChange();
    store.SetObject(-1, &record);
    store.EndChange();
    // The index -1 appends, so the new record is in the last slot.
    return store.GetSlotCount() - 1;
}

bool CTarvelAppTest::Start(const QStringList& arguments)
{
    app = std::make_unique<CtarvelApp>();
    if (!app->InitInstance(arguments))
        return false;
    // Accepts each record as it is, so that adding one does not wait for a modal dialog.
    Frame().SetNameDialog([](CDBObject&) { return true; });
    return true;
}

std::vector<std::string> CTarvelAppTest::TreeTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < Explorer().topLevelItemCount(); ++i)
        CollectTexts(Explorer().topLevelItem(i), 0, texts);
    return texts;
}

QString CTarvelAppTest::CurrentItemText()
{
    return Explorer().currentItem() ? Explorer().currentItem()->text(0) : QString();
}

void CTarvelAppTest::Select(int index)
{
    const CDBObject* record = Store().GetObjectAt(index);
    ASSERT_NE(record, nullptr);
    Explorer().setCurrentItem(static_cast<QTreeWidgetItem*>(record->GetTreeItem()));
}

void CTarvelAppTest::AddThroughCommand(int folder)
{
    Select(folder);
    // Refreshes the enabled state for the folder just selected; a disabled action would ignore the
    // trigger.
    Frame().UpdateCommands();
    QAction* command = Frame().GetCommand(ID_OBJECT_NEW);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
}
