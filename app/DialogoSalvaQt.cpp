/*
 * Runs the Save As dialog on Qt's own file dialog. FiltriQt turns a "|" separated list of
 * description/pattern pairs into Qt name filters, and the Open dialog uses it too.
 * DialogoSalvaQt::Scegli sets the filters, default suffix, start folder and name, then returns the
 * chosen path and the filter index counted from 1. On accept, DialogoFile passes the typed name
 * through the caller's PathFinale first, so Qt's overwrite question asks about the name that will
 * actually be written.
 */
#include "app/DialogoSalvaQt.h"
#include "app/ColonneDialogoFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <functional>

namespace vuded {

namespace {

std::string DaQt(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString AQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

class DialogoFile : public QFileDialog {
 public:
  DialogoFile(QWidget* genitore, std::function<std::string(const std::string&)> pathFinale)
      : QFileDialog(genitore), pathFinale_(std::move(pathFinale)) {}

  void accept() override {
    const QStringList scelti = selectedFiles();
    // A folder is left alone, so accepting on a folder still opens it instead of renaming it.
    if (pathFinale_ && !scelti.isEmpty() && !QFileInfo(scelti.first()).isDir()) {
      const std::string scelto = DaQt(scelti.first());
      const std::string finale = pathFinale_(scelto);
      // This must run before the base accept, which checks for overwriting on whatever file is
      // then selected.
      if (finale != scelto) selectFile(AQt(finale));
    }
    QFileDialog::accept();  // asks before overwriting the file now selected
  }

 private:
  std::function<std::string(const std::string&)> pathFinale_;
};

}  // namespace

QStringList FiltriQt(const std::string& filtro) {
  const QStringList parti = QString::fromUtf8(filtro).split(QLatin1Char('|'));
  QStringList filtri;
  // Parts are read in pairs, so a trailing odd part is skipped. For kFiltroApri the split gives 7
  // parts, the last one empty, so i = 0, 2, 4 make three filters; "*.*" becomes "*", giving "All
  // files (*)".
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QString descrizione = parti[i].trimmed();
    QString modello = parti[i + 1].trimmed();
    if (descrizione.isEmpty() || modello.isEmpty()) continue;
    if (modello == QLatin1String("*.*")) modello = QStringLiteral("*");
    const int parentesi = descrizione.indexOf(QLatin1Char('('));
    // The pattern already written in the description is cut off so it does not appear twice.
    if (parentesi >= 0) descrizione = descrizione.left(parentesi).trimmed();
    filtri << descrizione + QStringLiteral(" (") + modello + QLatin1Char(')');
  }
  return filtri;
}

bool DialogoSalvaQt::Scegli(const OpzioniDialogo& in, RisultatoDialogo& out) {
  DialogoFile dlg(genitore_, in.PathFinale);
  dlg.setOption(QFileDialog::DontUseNativeDialog);  // the overwrite question must see the final name
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setWindowTitle(QString::fromUtf8(in.Titolo));
  const QStringList filtri = FiltriQt(in.Filtro);
  dlg.setNameFilters(filtri);
  if (in.IndiceFiltro >= 1 && in.IndiceFiltro <= filtri.size()) dlg.selectNameFilter(filtri[in.IndiceFiltro - 1]);
  dlg.setDefaultSuffix(QString::fromStdString(in.EstDefault));
  if (!in.DirIniziale.empty()) dlg.setDirectory(AQt(in.DirIniziale));
  if (!in.NomeFile.empty()) dlg.selectFile(AQt(in.NomeFile));
  AdattaColonneDialogoFile(dlg);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QStringList scelti = dlg.selectedFiles();
  out.Path = scelti.isEmpty() ? std::string() : DaQt(scelti.first());
  const int indice = filtri.indexOf(dlg.selectedNameFilter());
  // When the selected filter is not in the list, indexOf gives -1 and the caller's own index is
  // kept.
  out.IndiceFiltro = indice >= 0 ? indice + 1 : in.IndiceFiltro;
  return true;
}

}  // namespace vuded
