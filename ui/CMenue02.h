#pragma once
// "Objekt Neu/Ändern": the name of a record and, for the project only, its description. OK
// writes both into the record it was given (a new record or a copy); the caller decides what to
// store.

#include <QDialog>

#include <string>

class CDBObject;
class QLineEdit;
class QPlainTextEdit;

class CMenue02 final : public QDialog
{
    Q_OBJECT

public:
    // The bytes a name takes in the project file at most.
    static constexpr int MaxNameLength = 24;

    // Keeps the record (not owned) and shows its name and description.
    explicit CMenue02(CDBObject& record, QWidget* parent = nullptr);

    // Shows the dialog modally on the record; true on OK.
    static bool Run(CDBObject& record, QWidget* parent);

    QLineEdit* GetNameEdit() const { return m_nameEdit; }
    QPlainTextEdit* GetDescriptionEdit() const { return m_descriptionEdit; }

    // Refuses an empty name (2038) and a changed name that another record of the same class
    // has (2039), keeping the dialog open; otherwise writes name and description into the
    // record and closes with OK.
    void OnOK();

private:
    // Without saving fills the edits; with saving reads them, refusing characters the project
    // file cannot hold and a name longer than it stores.
    bool DoDataExchange(bool saveAndValidate);
    // The description edit is enabled for the project only; the name has the focus.
    void OnInitDialog();

    CDBObject& m_record;
    std::string m_name;
    std::string m_description;
    QLineEdit* m_nameEdit = nullptr;
    QPlainTextEdit* m_descriptionEdit = nullptr;
};
