/*
 * Sets both signals to be ignored, so failed writes come back as errors.
 */
#include "platform/write_signals.h"

#include <csignal>
#include <initializer_list>

void IgnoreWriteSignals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    for (const int sig : {SIGPIPE, SIGXFSZ}) sigaction(sig, &sa, nullptr);
}
