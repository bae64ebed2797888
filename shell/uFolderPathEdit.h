#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A folder field: the path can be typed or chosen with the button beside it.
// Bound to a text property like a line edit; emits PathChanged on every change.
class TFolderPathEdit : public QWidget {
    Q_OBJECT
public:
    explicit TFolderPathEdit(QWidget* parent = nullptr);

    QString Path() const;
    void SetPath(const QString& path);
    QLineEdit* Editor() const { return m_edit; }

signals:
    void PathChanged(const QString& path);

private:
    void ChooseFolder();

    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};
