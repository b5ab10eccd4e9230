#pragma once
// A running program for widget tests: the QApplication for the whole test program, and a
// fixture that starts the application object with recording messages, scripted file dialogs and
// an in-memory profile.

#include "MemoryProfile.h"
#include "RecordingMessages.h"
#include "ScriptedFileDialogs.h"

#include "CExpView.h"
#include "CMainFrame.h"
#include "CtarvelApp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Folders of the project in the explorer.
inline constexpr int SectionFolder = 1;
inline constexpr int BundleFolder = 2;
inline constexpr int LoadCaseFolder = 3;
inline constexpr int CombinationFolder = 4;
inline constexpr int ProtocolFolder = 5;

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class CDBObject;
class CDataBase;
class QLineEdit;

// Types a text into an edit as the user would, replacing what it held (any characters, where
// QTest's own typing knows only ASCII keys).
void TypeInto(QLineEdit* edit, const QString& text);
// Clicks the push button of that object name inside the widget.
void ClickButton(QWidget& widget, const char* name);
// Appends a record under the name in one change bracket and answers its store index.
int AppendRecord(CDataBase& store, CDBObject& record, const char* name);

// Triggers an action that opens a modal dialog of that class and lets the script drive it
// once it is up; the script must close it. False when no such dialog came up.
template <class Dialog>
bool TriggerWithModalDialog(QAction& action, const std::function<void(Dialog&)>& script)
{
    bool ran = false;
    // A timer of this call's own, so that nothing fires after it when no dialog came up.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        script(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog->reject();
        }
    });
    timer.start(0);
    action.trigger();
    return ran;
}

class CTarvelAppTest : public ::testing::Test
{
protected:
    void TearDown() override { Stop(); }

    // Starts the program with the arguments (none: a new project); false when start-up fails.
    bool Start(const QStringList& arguments = {});
    void Stop() { app.reset(); }

    CMainFrame& Frame() { return *app->GetMainWnd(); }
    CExpView& Explorer() { return *Frame().GetExplorerView(); }
    CDataBase& Store() { return app->GetDataBase(); }
    // The texts of the tree, depth first, each indented by two blanks per level.
    std::vector<std::string> TreeTexts();
    QString CurrentItemText();
    // Selects the tree item of a record as the user would.
    void Select(int index);
    // Adds a record of the folder's class through the command "Neu" with a dialog that accepts.
    void AddThroughCommand(int folder);

    CRecordingMessages messages;
    CScriptedFileDialogs fileDialogs;
    CMemoryProfile profile;
    std::unique_ptr<CtarvelApp> app;
};
