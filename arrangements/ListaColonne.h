#pragma once
// A list in newspaper columns, as the arrangement windows show their 64 lines: the lines run top
// to bottom and wrap into the next column. The list shows its lines in a fixed number of columns
// of equal rows (64 lines in 4 columns: 16 rows each), all of them visible: it is never smaller
// than its longest line and its rows need, in its own font, and it has no scroll bars.
#include <QListWidget>

namespace vuded {

class ListaColonne : public QListWidget {
  Q_OBJECT
 public:
  explicit ListaColonne(int colonne, QWidget* parent = nullptr);
  ~ListaColonne() override;
  int Colonne() const { return colonne_; }
  // Rows of each column: the lines shared out over the columns (at least one).
  int Righe() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AggiornaGriglia();
  void Cambiata();
  int AltezzaRiga() const;
  int LarghezzaColonna() const;
  int colonne_;
};

}  // namespace vuded
