#pragma once

#include "TestPaths.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QWidget>
#include <QXmlStreamReader>

// What a window shows in words, checked against the program's own English
// texts: a text shown in Polish that is still one of the English texts the
// translation files or the message catalogue give another Polish text for
// is a text that missed its translation.
class TWindowTexts {
public:
    // Every Polish text of the translation files and the message catalogue.
    static const QSet<QString>& PolishTexts() {
        static const QSet<QString> texts = [] {
            QSet<QString> set;
            QFile ts(TestPaths::Source(QStringLiteral("/translations/vagomir_pl.ts")));
            if (ts.open(QIODevice::ReadOnly)) {
                QXmlStreamReader xml(&ts);
                while (!xml.atEnd())
                    if (xml.readNext() == QXmlStreamReader::StartElement &&
                        xml.name() == QLatin1String("translation"))
                        set.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
            QFile tsv(TestPaths::Source(QStringLiteral("/translations/messages.tsv")));
            if (tsv.open(QIODevice::ReadOnly)) {
                tsv.readLine();
                while (!tsv.atEnd()) {
                    const QStringList cells = QString::fromUtf8(tsv.readLine()).split(QLatin1Char('\t'));
                    if (cells.size() > 1)
                        set.insert(cells[1].trimmed());
                }
            }
            return set;
        }();
        return texts;
    }

    // The English texts that have a different Polish text.
    static const QSet<QString>& EnglishWithPolish() {
        static const QSet<QString> texts = [] {
            QSet<QString> set;
            QFile ts(TestPaths::Source(QStringLiteral("/translations/vagomir_pl.ts")));
            if (ts.open(QIODevice::ReadOnly)) {
                QXmlStreamReader xml(&ts);
                QString source;
                while (!xml.atEnd()) {
                    if (xml.readNext() != QXmlStreamReader::StartElement)
                        continue;
                    if (xml.name() == QLatin1String("source")) {
                        source = xml.readElementText();
                    } else if (xml.name() == QLatin1String("translation")) {
                        const QString polish = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        if (!polish.isEmpty() && polish != source)
                            set.insert(source);
                    }
                }
            }
            QFile tsv(TestPaths::Source(QStringLiteral("/translations/messages.tsv")));
            if (tsv.open(QIODevice::ReadOnly)) {
                tsv.readLine(); // header: name pl en ...
                while (!tsv.atEnd()) {
                    const QStringList cells = QString::fromUtf8(tsv.readLine()).split(QLatin1Char('\t'));
                    if (cells.size() > 2 && !cells[1].isEmpty() && cells[1] != cells[2])
                        set.insert(cells[2].trimmed());
                }
            }
            set.remove(QString());
            // A text that is itself a Polish text ("Data" is Polish for
            // "Date" and English for another window's "Dane") proves nothing.
            for (const QString& polish : PolishTexts())
                set.remove(polish);
            return set;
        }();
        return texts;
    }

    // Every text the window and its visible children show: window title,
    // labels, buttons, tabs, group titles, hints of edits, tool-bar and menu
    // commands, and the visible column headers of its grids.
    static QStringList Shown(QWidget* window) {
        QStringList shown;
        auto add = [&shown](const QString& text) {
            QString plain = text;
            plain.remove(QLatin1Char('&'));
            for (const QString& line : plain.split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    shown << line.trimmed();
        };
        add(window->windowTitle());
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (!widget->isVisibleTo(window))
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget))
                add(label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                add(button->text());
            else if (auto* tabs = qobject_cast<QTabBar*>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    add(tabs->tabText(i));
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                add(group->title());
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                add(edit->placeholderText());
            if (auto* bar = qobject_cast<QToolBar*>(widget)) {
                add(bar->windowTitle());
                for (QAction* action : bar->actions())
                    if (action->isVisible())
                        add(action->text());
            }
            if (auto* view = qobject_cast<QTableView*>(widget)) {
                QAbstractItemModel* model = view->model();
                for (int column = 0; model && column < model->columnCount(); ++column)
                    if (!view->isColumnHidden(column))
                        add(model->headerData(column, Qt::Horizontal).toString());
            }
        }
        shown.removeDuplicates();
        return shown;
    }

    // The shown texts that are English texts with a Polish text.
    static QStringList Untranslated(QWidget* window) {
        QStringList left;
        for (const QString& text : Shown(window))
            if (EnglishWithPolish().contains(text))
                left << text;
        return left;
    }
};
