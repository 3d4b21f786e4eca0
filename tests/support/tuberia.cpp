#include "support/tuberia.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <utility>

EscritorDeTuberia::EscritorDeTuberia(QByteArray ruta, QByteArray contenido)
    : hilo_([this, ruta = std::move(ruta), contenido = std::move(contenido)] {
        // A reader that closes the pipe before it is written ends the write
        // with an error, not the test program with SIGPIPE.
        sigset_t tuberia;
        sigemptyset(&tuberia);
        sigaddset(&tuberia, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &tuberia, nullptr);
        while (!parar_) {
          // Opened only while a reader has it open: nobody waits for the other.
          const int fd = ::open(ruta.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, contenido.constData(), static_cast<size_t>(contenido.size()));
            ::close(fd);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }) {}

EscritorDeTuberia::~EscritorDeTuberia() {
  parar_ = true;
  hilo_.join();
}
