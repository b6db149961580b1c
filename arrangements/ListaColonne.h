#pragma once
// A list in newspaper columns, as the arrangement windows show their 64 lines: the lines run top
// to bottom and wrap into the next column; the visible width holds a fixed number of columns,
// further columns scroll horizontally.
#include <QListWidget>

namespace vuded {

class ListaColonne : public QListWidget {
  Q_OBJECT
 public:
  explicit ListaColonne(int colonne, QWidget* parent = nullptr);
  int Colonne() const { return colonne_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AggiornaGriglia();
  int colonne_;
};

}  // namespace vuded
