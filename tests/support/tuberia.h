#pragma once
// While it lives, whoever opens the pipe at the path to read it is given the
// contents and then its end, so a program that reads the pipe neither waits
// for ever nor goes unnoticed: what it read shows in what it did.
#include <QByteArray>
#include <atomic>
#include <thread>

class EscritorDeTuberia {
 public:
  EscritorDeTuberia(QByteArray ruta, QByteArray contenido);
  ~EscritorDeTuberia();
  EscritorDeTuberia(const EscritorDeTuberia&) = delete;
  EscritorDeTuberia& operator=(const EscritorDeTuberia&) = delete;

 private:
  std::atomic<bool> parar_{false};
  std::thread hilo_;
};
