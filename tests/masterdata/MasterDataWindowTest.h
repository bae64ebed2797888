#pragma once

#include "MasterDataDbTest.h"

#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "support/ModalDialogs.h"
#include "uMessageTexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>

// The master-data windows on a real database, with English texts and a
// logged-in user whose access levels come from an in-memory group; the
// managers ask the access-rights manager, as at program start.
class MasterDataWindowTest : public MasterDataDbTest {
protected:
    using TM = TManagerAccessGroups;

    void SetUp() override {
        MasterDataDbTest::SetUp();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        TMasterDataAccess::Install(
            [](const QVariant& idAuthor, qint32 idRight) {
                return TM::GetInstance()->CanModify(idAuthor, idRight);
            },
            [] { return TManagerUsers::GetInstance()->CurrentUser()->Id(); });
        LogIn(1, {});
    }
    void TearDown() override {
        TM::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
        MasterDataDbTest::TearDown();
    }

    // The user, a member of one group with these levels (right -> level);
    // admin: also a member of the administrators group.
    static void LogIn(qint32 idUser, const QList<std::pair<int, int>>& levels, bool admin = false) {
        TM::ReleaseInstance();
        TM* rights = TM::GetInstance();
        rights->SetReload(false);
        auto* group = new TAccessGroup();
        group->SetId(admin ? 1 : 500);
        auto* member = new TUserAccessGroup();
        member->SetIdUser(idUser);
        group->Members().append(member);
        for (const auto& [id, level] : levels) {
            auto* right = new TAccessType();
            right->SetIdRight(id);
            right->SetIdStatus(level);
            group->Rights().append(right);
        }
        rights->Groups().append(group);
        TUser user;
        user.SetId(idUser);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }

    // Answers the next message box and records its text.
    void AnswerNextMessage(bool yes = true) {
        WhenModalShown<TFormAppMessages>([this, yes](TFormAppMessages* box) {
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    messages << label->text();
            box->done(yes ? TFormAppMessages::mrYes : TFormAppMessages::mrNo);
        });
    }

    // A picture of the window for a look, in the build's test-output folder.
    static void Screenshot(QWidget* window, const QString& name) {
        QString folder = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
        QDir().mkpath(folder);
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QStringList messages;
};
