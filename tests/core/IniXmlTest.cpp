/*
 * Checks TIniXml, which keeps settings as XML elements addressed by slash-separated paths. Many
 * tests change values inside an inner block and inspect the file after it, because pending changes
 * are saved when the object is destroyed. The helpers read the file without TIniXml, so that a
 * mistake made the same way in writing and reading cannot hide. Other tests make opening or saving
 * fail and require that the content on disk stays as it was.
 */
#include "support/FileSizeLimit.h"
#include "support/LocaleGuard.h"
#include "support/TempDataFolder.h"
#include "uIniXml.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// An empty result can mean an empty file or one that could not be opened.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the element at a path, read straight from the file with Qt's
// DOM, so the checks do not go through TIniXml itself.
QString TextInFile(const QString& fileName, const QStringList& path, bool* exists = nullptr) {
    // The path starts below the root element, whose own name is not compared.
    QDomDocument doc;
    doc.setContent(ReadAll(fileName));
    QDomElement e = doc.documentElement();
    for (const QString& part : path)
        e = e.firstChildElement(part);
    // A step that is not found gives a null element, and further steps from it stay null. The text
    // is "" both for a missing and for an empty element, so this flag is the way to tell them
    // apart.
    if (exists)
        *exists = !e.isNull();
    return e.text();
}

// The file's mode bits (owner, group, others), without Qt's flags for the
// user that asks.
QFileDevice::Permissions ModeOf(const QString& fileName) {
    // For a file its owner may read and write, Qt also reports ReadUser and WriteUser when the
    // owner asks. Left in, they would break the comparison with plain owner bits.
    return QFile::permissions(fileName) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Both helpers use the same file name: one writes the content first, the other just gives the
// path, so that TIniXml finds no file there and has to create it.
class IniXml : public DataFolderTest {
protected:
    QString file(const char* content) { return dataFolder.writeFile("settings.tkv", content); }
    QString newFile() { return dataFolder.filePath("settings.tkv"); }
};

} // namespace

TEST_F(IniXml, MissingFileIsCreatedAndReadsAddTheirElements) {
    const QString name = newFile();
    {
        TIniXml ini(name);
        ASSERT_TRUE(ini.IsLoaded());
        // The empty document is on disk as soon as the constructor returns, before anything is
        // saved explicitly.
        EXPECT_EQ(ReadAll(name),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n</CONFIGURATION>\n");
        // Reading a missing key returns the default and also adds the element, but left empty: the
        // 7 is not stored, as the check after the block shows.
        EXPECT_EQ(ini.ReadInteger("GENERAL/LANGUAGE", 7), 7);
    }
    bool exists = false;
    EXPECT_EQ(TextInFile(name, {"GENERAL", "LANGUAGE"}, &exists), "");
    EXPECT_TRUE(exists);
    EXPECT_TRUE(ReadAll(name).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F(IniXml, KeyPathSpellingsAddressTheSameElement) {
    const QString name = newFile();
    {
        TIniXml ini(name);
        ASSERT_TRUE(ini.WriteString("DATABASE/PATH", "/srv/db.fdb"));
        // Empty steps are dropped and spaces around a step are trimmed, so all these spellings
        // come down to DATABASE and PATH.
        for (const char* key : {"/DATABASE//PATH/", " DATABASE / PATH ", "DATABASE/PATH/", "//DATABASE/PATH"})
            EXPECT_EQ(ini.ReadString(key), "/srv/db.fdb") << key;
        EXPECT_EQ(TIniXml::SplitPath('/', " /A// B /"), QStringList({"A", "B"}));
    }
    // Nothing else was created by the different spellings.
    EXPECT_EQ(QString::fromUtf8(ReadAll(name)).count("<DATABASE>"), 1);
    // A spelling taken for a different key would have added its own element during the read, and
    // the count would be above 1.
    EXPECT_EQ(QString::fromUtf8(ReadAll(name)).count("<PATH>"), 1);
}

TEST_F(IniXml, ReadsConvertOrGiveTheDefault) {
    TIniXml ini(file("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n"
                     "<S>  a b  </S><TWO>2</TWO><NEG>-1</NEG><ZERO>0</ZERO><YES>yes</YES><NUM> 12 </NUM>"
                     "<BAD>1x</BAD><C>2,5</C><P>2.5</P><MIX>1.234,5</MIX><EMPTY/>"
                     "<PARENT>7<CHILD>3</CHILD></PARENT>\n</CONFIGURATION>\n"));
    ASSERT_TRUE(ini.IsLoaded());
    struct Case {
        const char* key;
        QString string;
        qint32 integer; // default 99
        int boolean;    // -1: the default (tested with both defaults)
        double real;    // default 9.5
    };
    // The defaults 99 and 9.5 do not occur in the file, so they cannot be mistaken for a value
    // that was read. A boolean is taken from the whole number: 2 gives true, 0 and -1 give false,
    // and "2,5" gives the default because it is not whole. Reals accept either separator but no
    // grouping, so "1.234,5" gives the default. An element with child elements reads as empty,
    // even though PARENT also holds a 7.
    const Case cases[] = {
        {"S", "a b", 99, -1, 9.5},        {"TWO", "2", 2, 1, 2},       {"NEG", "-1", -1, 0, -1},
        {"ZERO", "0", 0, 0, 0},           {"YES", "yes", 99, -1, 9.5}, {"NUM", "12", 12, 1, 12},
        {"BAD", "1x", 99, -1, 9.5},       {"C", "2,5", 99, -1, 2.5},   {"P", "2.5", 99, -1, 2.5},
        {"MIX", "1.234,5", 99, -1, 9.5},  {"EMPTY", "", 99, -1, 9.5},  {"PARENT", "", 99, -1, 9.5},
        {"MISSING/KEY", "", 99, -1, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadString(c.key), c.string);
        EXPECT_EQ(ini.ReadInteger(c.key, 99), c.integer);
        // Run with both defaults, since a single one could equal the stored value by chance and
        // hide that the default was used.
        EXPECT_EQ(ini.ReadBool(c.key, true), c.boolean == -1 ? true : c.boolean == 1);
        EXPECT_EQ(ini.ReadBool(c.key, false), c.boolean == -1 ? false : c.boolean == 1);
        EXPECT_DOUBLE_EQ(ini.ReadFloat(c.key, 9.5), c.real);
    }
    // The empty path is the root, which holds elements and so no text.
    EXPECT_EQ(ini.ReadString(""), "");
}

TEST_F(IniXml, EmptyKeyReadsRootText) {
    TIniXml ini(file("<CONFIGURATION> root text </CONFIGURATION>"));
    // The key has no steps left after trimming, so it addresses the root element itself.
    EXPECT_EQ(ini.ReadString(" / "), "root text");
}

TEST_F(IniXml, WritesKeepTextExactlyAndRoundTrip) {
    const QString name = newFile();
    {
        TIniXml ini(name);
        EXPECT_TRUE(ini.WriteString("A/S", "  padded  "));
        EXPECT_TRUE(ini.WriteString("A/U", QString::fromUtf8("zażółć <&> \"x\"")));
        EXPECT_TRUE(ini.WriteInteger("A/I", -42));
        EXPECT_TRUE(ini.WriteBool("A/T", true));
        EXPECT_TRUE(ini.WriteBool("A/F", false));
        // The same key takes text and then a number: the type is not remembered, and the last
        // write decides.
        EXPECT_TRUE(ini.WriteString("A/I", "replaced"));
        EXPECT_TRUE(ini.WriteInteger("A/I", 5));
    }
    // The spaces are kept in the file. Trimming happens on reading, which is why ReadString below
    // returns "padded".
    EXPECT_EQ(TextInFile(name, {"A", "S"}), "  padded  ");
    EXPECT_EQ(TextInFile(name, {"A", "T"}), "1");
    EXPECT_EQ(TextInFile(name, {"A", "F"}), "0");
    TIniXml ini(name);
    EXPECT_EQ(ini.ReadString("A/S"), "padded");
    EXPECT_EQ(ini.ReadString("A/U"), QString::fromUtf8("zażółć <&> \"x\""));
    EXPECT_EQ(ini.ReadInteger("A/I", 0), 5);
    EXPECT_FALSE(ini.IsModified());
}

TEST_F(IniXml, FloatsReadBackAcrossDecimalSeparators) {
    const QString name = newFile();
    {
        // Declared before ini and therefore destroyed after it, so the save at the end of the
        // block still runs under the German locale.
        const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        TIniXml ini(name);
        ini.WriteFloat("F/HALF", 2.5);
        // This value needs 14 significant digits, so it would not survive being written with a
        // shorter default precision.
        ini.WriteFloat("F/PRECISE", 45000.123456789);
        ini.WriteFloat("F/BIG", 1.5e20);
    }
    EXPECT_EQ(TextInFile(name, {"F", "HALF"}), "2,5");
    {
        const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
        TIniXml ini(name);
        // The file holds "2,5" here, written with the decimal comma and read under a locale that
        // uses the dot.
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F/HALF", 0), 2.5);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F/PRECISE", 0), 45000.123456789);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F/BIG", 0), 1.5e20);
        ini.WriteFloat("F/HALF", 0.25);
    }
    EXPECT_EQ(TextInFile(name, {"F", "HALF"}), "0.25");
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TIniXml ini(name);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F/HALF", 0), 0.25);
}

TEST_F(IniXml, ListSectionsReplaceAndRead) {
    const QString name = newFile();
    const QStringList printers{"Zebra", "  HP  ", ""};
    {
        TIniXml ini(name);
        EXPECT_TRUE(ini.WriteList("PRINTERS", &printers, "NAME"));
        // Written a second time to show that the section is replaced: appending would leave a
        // second PRINTERS or more NAME elements.
        EXPECT_TRUE(ini.WriteList("PRINTERS", &printers, "NAME"));
        ini.WriteInteger("IO_MODULES/MODULE_1/NR", 1);
        ini.WriteInteger("IO_MODULES/MODULE_2/NR", 2);
        // A null list is accepted and writes a section without entries.
        EXPECT_TRUE(ini.WriteList("EMPTY", nullptr, "NAME"));
    }
    const QString text = QString::fromUtf8(ReadAll(name));
    EXPECT_EQ(text.count("<PRINTERS>"), 1);
    EXPECT_EQ(text.count("<NAME>"), 2); // the empty entry is <NAME/>
    TIniXml ini(name);
    // The stale entry must be gone after the first read, so ReadList has to clear the list before
    // filling it.
    QStringList list{"stale"};
    EXPECT_TRUE(ini.ReadList("PRINTERS", list));
    EXPECT_EQ(list, QStringList({"Zebra", "HP", ""}));
    EXPECT_TRUE(ini.ReadList("IO_MODULES", list));
    // A child that holds elements is listed by its name, while one with text or nothing inside is
    // listed by its text. That is why the empty printer above came back as "" and not as "NAME".
    EXPECT_EQ(list, QStringList({"MODULE_1", "MODULE_2"}));
    EXPECT_TRUE(ini.ReadList("EMPTY", list));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(IniXml, RemoveNode) {
    TIniXml ini(newFile());
    ini.WriteString("TOP", "x");
    ini.WriteString("G/A", "1");
    ini.WriteString("G/B", "2");
    struct Case {
        const char* parent;
        const char* name;
        bool removed;
    };
    // The rows run in this order on one document: removing the same node again must report false,
    // as must a parent that does not exist. An empty parent path means the root.
    for (const Case& c : {Case{"G", "A", true}, Case{"G", "A", false}, Case{"NONE", "B", false},
                          Case{"", "TOP", true}, Case{"", "TOP", false}}) {
        EXPECT_EQ(ini.RemoveNode(c.parent, c.name), c.removed) << c.parent << "/" << c.name;
    }
    EXPECT_EQ(ini.ReadString("G/B"), "2");
}

TEST_F(IniXml, DamagedFileIsReportedAndLeftUntouched) {
    // A file cut off half-way, an empty one, binary data and mismatched tags. An existing empty
    // file counts as damaged, unlike a missing one, which is created. The length 9 is needed
    // because the data starts with a zero byte.
    for (const QByteArray& content :
         {QByteArray("<?xml version=\"1.0\"?>\n<CONFIGURATION><DATABASE><PATH>x</PATH>"), QByteArray(),
          QByteArray("\x00\x01garbage", 9), QByteArray("<A></B>")}) {
        SCOPED_TRACE(content.toStdString());
        const QString name = dataFolder.writeFile("settings.tkv", content);
        {
            TIniXml ini(name);
            EXPECT_FALSE(ini.IsLoaded());
            EXPECT_FALSE(ini.OpenResult().IsOk);
            EXPECT_TRUE(ini.OpenResult().Info.contains("damaged")) << ini.OpenResult().Info.toStdString();
            // Without a document, reads still work and give the default, while writes and saves
            // report failure.
            EXPECT_EQ(ini.ReadInteger("DATABASE/X", 3), 3);
            EXPECT_FALSE(ini.WriteString("DATABASE/PATH", "new"));
            EXPECT_FALSE(ini.WriteList("PRINTERS", nullptr, "NAME"));
            EXPECT_FALSE(ini.Save().IsOk);
        }
        // Compared after the object is gone, so a write from the destructor would be noticed too.
        EXPECT_EQ(ReadAll(name), content);
    }
}

TEST_F(IniXml, UncreatableFileGivesNoDocumentAndNoFile) {
    // The parent folders do not exist, and TIniXml is expected to report that instead of creating
    // them.
    const QString name = dataFolder.filePath("no/such/folder/settings.tkv");
    {
        TIniXml ini(name);
        EXPECT_FALSE(ini.IsLoaded());
        EXPECT_FALSE(ini.OpenResult().Info.isEmpty());
        EXPECT_EQ(ini.ReadString("A"), "");
        EXPECT_FALSE(ini.WriteBool("A", true));
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(IniXml, KeysAndTextsXmlCannotHoldAreRefusedAndFileStaysReadable) {
    const QString name = newFile();
    {
        TIniXml ini(name);
        // XML element names may contain no space and may not start with a digit, and XML 1.0 text
        // cannot hold control characters such as \x07. Stored anyway, they would make the file
        // unreadable at the next start.
        EXPECT_FALSE(ini.WriteString("FORM_my window/POS", "1"));
        EXPECT_FALSE(ini.WriteString("1ST/POS", "1"));
        EXPECT_FALSE(ini.WriteString("A/B", QString("bell\x07")));
        // The first entry is valid, which shows that one bad entry is enough to refuse the list.
        const QStringList bad{QString("ok"), QString("nul\x01")};
        EXPECT_FALSE(ini.WriteList("PRINTERS", &bad, "NAME"));
        // Reading a missing key normally adds its element. This name cannot be an element, so the
        // default must come back without anything being added.
        EXPECT_EQ(ini.ReadInteger("FORM_my window/POS", 4), 4);
        // Tab and newline are control characters that XML does allow, and the earlier refusal for
        // the same key must not block this write.
        EXPECT_TRUE(ini.WriteString("A/B", "tab\tand\nnewline"));
    }
    TIniXml ini(name);
    EXPECT_TRUE(ini.IsLoaded()) << ini.OpenResult().Info.toStdString();
    EXPECT_EQ(ini.ReadString("A/B"), "tab\tand\nnewline");
}

// A write that fails half-way (here: the file size limit of the process)
// must leave the previous file exactly as it was, and no temporary behind.
TEST_F(IniXml, FailedSaveLeavesOldFileIntact) {
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n"
                                "<DATABASE><PATH>/old.fdb</PATH></DATABASE>\n</CONFIGURATION>\n";
    const QString name = dataFolder.writeFile("settings.tkv", original);
    TIniXml ini(name);
    ASSERT_TRUE(ini.IsLoaded());
    // 4000 characters make the new file larger than the 1024 bytes allowed below, so the save
    // starts and then fails.
    ini.WriteString("DATABASE/PATH", QString(4000, 'x'));

    TResultRec result;
    {
        // The limit applies to the whole process, so it is confined to this block: the checks and
        // the second save have to run without it.
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.IsActive());
        result = ini.Save();
    }

    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(ReadAll(name), original);
    // The folder may contain nothing but the settings file, so a leftover temporary file would
    // show up here.
    EXPECT_EQ(QDir(dataFolder.path()).entryList(QDir::Files), QStringList({"settings.tkv"}));
    // Once writing works again the change is still pending and gets saved.
    EXPECT_TRUE(ini.IsModified());
    EXPECT_TRUE(ini.Save().IsOk);
    EXPECT_EQ(TextInFile(name, {"DATABASE", "PATH"}), QString(4000, 'x'));
}

TEST_F(IniXml, ReadingExistingKeysDoesNotRewriteTheFile) {
    // No XML declaration and no line breaks, unlike the documents TIniXml creates, so a needless
    // rewrite would probably change the bytes.
    const QByteArray original = "<CONFIGURATION><A><B>1</B></A></CONFIGURATION>";
    const QString name = dataFolder.writeFile("settings.tkv", original);
    {
        TIniXml ini(name);
        EXPECT_EQ(ini.ReadInteger("A/B", 0), 1);
        // Writing an equal value reports success but must not mark the document as modified, or
        // the destructor would save it.
        EXPECT_TRUE(ini.WriteInteger("A/B", 1)); // same value
        EXPECT_FALSE(ini.IsModified());
    }
    EXPECT_EQ(ReadAll(name), original);
}

TEST_F(IniXml, SavedFileIsReadableByItsOwnerOnly) {
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString created = newFile();
    {
        TIniXml xml(created);
        ASSERT_TRUE(xml.WriteString("DATABASE/PASSWORD", "scrambled"));
        ASSERT_TRUE(xml.Save().IsOk);
    }
    EXPECT_EQ(ModeOf(created), ownerOnly);

    // A file left readable for everybody by an older version is narrowed at the next save.
    const QString older = dataFolder.writeFile("older.tkv", TIniXml::EmptyDocument());
    ASSERT_TRUE(QFile::setPermissions(older, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        TIniXml xml(older);
        // A real change is needed here, since a document that is not modified is not written again
        // and would keep its mode.
        ASSERT_TRUE(xml.WriteString("GENERAL/LAST_LOGIN", "jan"));
        ASSERT_TRUE(xml.Save().IsOk);
    }
    EXPECT_EQ(ModeOf(older), ownerOnly);
}

TEST_F(IniXml, ReadOnlyFileIsRefusedWithItsNameAndKeptAsItIs) {
    const QString name = file("<?xml version=\"1.0\"?>\n<CONFIGURATION><A>1</A></CONFIGURATION>\n");
    const QByteArray before = ReadAll(name);
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(name, readOnly));
    TResultRec saved;
    {
        TIniXml xml(name);
        // The write succeeds because it changes just the document in memory. The read-only file is
        // noticed when saving.
        ASSERT_TRUE(xml.WriteString("A", "2"));
        saved = xml.Save();
        // The refused change is still pending after the failed save. Dropping it keeps the
        // destructor from trying to save it again.
        xml.DiscardChanges();
    }
    EXPECT_FALSE(saved.IsOk);
    EXPECT_TRUE(saved.Info.contains(name)) << saved.Info.toStdString();
    EXPECT_TRUE(saved.Info.contains("read-only")) << saved.Info.toStdString();
    EXPECT_EQ(ReadAll(name), before);
    // On Unix, replacing a file by renaming another over it needs rights on the folder and not on
    // the file. The read-only mode therefore has to be respected on purpose, and it must also
    // survive the refused save.
    EXPECT_EQ(ModeOf(name), readOnly);
    // The owner gets write access back, so the read-only mode does not outlast the test.
    QFile::setPermissions(name, readOnly | QFileDevice::WriteOwner);
}
