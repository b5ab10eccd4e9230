#pragma once
// "Info über tarvel": a read-only formatted text on the program's background grey, filling the
// dialog above a bottom row with the program's icon, its version and "OK" at the right edge.
// The dialog can be resized; the text view follows, the bottom row keeps its sizes.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class CAboutDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // Shows the dialog modally until OK or close.
    static void Run(QWidget* parent);

    // The preface, the program's scope, the operating hints and the closing invitation, as
    // rich text in Arial 12 pt; built anew for every opening.
    static QString BuildInfoText();

    QTextBrowser* GetInfoView() const { return m_infoView; }
    QLabel* GetIconLabel() const { return m_icon; }
    QLabel* GetVersionLabel() const { return m_version; }
    QPushButton* GetOkButton() const { return m_ok; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the text view over the whole client area but the bottom row, and the icon, the
    // version text and OK in that row, all inside margins of half a scroll bar's extent.
    void LayoutControls();

    QTextBrowser* m_infoView = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_ok = nullptr;
};
