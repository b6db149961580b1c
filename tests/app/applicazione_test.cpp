// The application's name (what a box without a title of its own shows) and Qt's own texts in the
// chosen language: the buttons of the standard boxes and the file dialog's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/ApplicazioneQt.h"

namespace vuded {
namespace {

// CaricaTraduzioniQt changes Qt's texts for the whole process, so each case ends by loading
// language 2 again.
class TraduzioniQtTest : public ::testing::Test {
 protected:
  void TearDown() override { CaricaTraduzioniQt(2); }  // the other suites of this program run in English

  // Reads the texts a real message box shows under the translations loaded at that moment, in the
  // fixed order Yes, No, Cancel, Retry.
  static QStringList PulsantiBox() {
    QMessageBox box(QMessageBox::Warning, QString(), "x",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Retry);
    QStringList t;
    for (auto p : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Retry})
      t << box.button(p)->text();
    return t;
  }
  static QStringList PulsantiApri() {
    QFileDialog dlg;
    // The widget-based dialog is forced so that findChild below finds its button box.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList t;
    for (QAbstractButton* b : dlg.findChild<QDialogButtonBox*>()->buttons()) t << b->text();
    // Sorting makes the comparison independent of the order the button box lays its buttons out
    // in.
    t.sort();
    return t;
  }
};

TEST(NomeApplicazione, IsVuded21) {
  ImpostaNomeApplicazione();
  EXPECT_EQ(QCoreApplication::applicationName(), QString("Vuded21"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString("Vuded21"));
}

TEST_F(TraduzioniQtTest, ItalianShowsQtsOwnDialogsInItalian) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_it.qm"))
    GTEST_SKIP() << "Qt's Italian texts are not installed (Debian package qt6-translations-l10n)";
  ASSERT_TRUE(CaricaTraduzioniQt(1));
  EXPECT_EQ(PulsantiBox(), (QStringList{QString::fromUtf8("&Sì"), "&No", "Annulla", "Riprova"}));
  EXPECT_EQ(PulsantiApri(), (QStringList{"&Apri", "Annulla"}));
  // Checks a Qt text outside the buttons, looked up by its translation context and source string.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given."),
            QString("%1\nFile non trovato.\nVerifica che sia stato inserito il nome corretto del file."));
}

TEST_F(TraduzioniQtTest, EnglishKeepsQtsOwnTexts) {
  CaricaTraduzioniQt(1);
  // Switching back to English returns false, yet the English texts return, so false means no Qt
  // catalogue was loaded, not that the switch failed.
  EXPECT_FALSE(CaricaTraduzioniQt(2));
  EXPECT_EQ(PulsantiBox(), (QStringList{"&Yes", "&No", "Cancel", "Retry"}));
  EXPECT_EQ(PulsantiApri(), (QStringList{"&Open", "Cancel"}));
}

TEST_F(TraduzioniQtTest, AFolderWithoutQtsTextsLoadsNothing) {
  // With the folder given and no catalogue in it, the call returns false and the boxes keep the
  // English texts.
  EXPECT_FALSE(CaricaTraduzioniQt(1, "/nonexistent-folder"));
  EXPECT_EQ(PulsantiBox(), (QStringList{"&Yes", "&No", "Cancel", "Retry"}));
}

}  // namespace
}  // namespace vuded
