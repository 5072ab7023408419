/*
 * Drives one serial device through a descriptor that the functions share. serial_open puts it in
 * raw mode with reads that do not block, so the waiting is done by poll in serial_receive_for,
 * which pushes the bytes it reads into the receive queue. A set-up that fails part way goes
 * through serial_close, which puts the descriptor back to -1. Writing and receiving need a
 * successful serial_open first.
 */
#include "serial_port.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "cmd_queue.h"

static int port = -1;

static speed_t speed_of(long baud)
{
    switch (baud)
    {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    /* 0 marks a rate without a constant here; serial_open turns it into EINVAL. */
    default: return 0;
    }
}

int serial_open(const char *device, long baud)
{
    struct termios tio;
    const speed_t speed = speed_of(baud);
    if (speed == 0)
    {
        errno = EINVAL;
        return 0;
    }
    port = open(device, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (port < 0)
        return 0;
    if (tcgetattr(port, &tio) != 0)
    {
        serial_close();
        return 0;
    }
    cfmakeraw(&tio);
    /* CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD
       enables the receiver. */
    tio.c_cflag |= CLOCAL | CREAD;
    /* With VMIN and VTIME both 0, read returns at once with what has arrived. */
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 || tcsetattr(port, TCSANOW, &tio) != 0)
    {
        serial_close();
        return 0;
    }
    /* Drops bytes queued before the new settings took effect. */
    tcflush(port, TCIOFLUSH);
    return 1;
}

void serial_close(void)
{
    if (port >= 0)
        close(port);
    port = -1;
}

int serial_write(const U8 *bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t n = write(port, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        /* A write may take fewer bytes than asked, so the loop goes on with the rest. */
        bytes += n;
        count -= (size_t)n;
    }
    return 1;
}

static long long now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

void serial_receive_for(unsigned ms)
{
    /* A fixed end keeps the total right when poll returns early: with ms 10 and a byte after 3 ms,
       the next poll waits about 7. */
    const long long end = now_ms() + ms;
    long long left = ms;
    do
    {
        struct pollfd p;
        p.fd = port;
        p.events = POLLIN;
        p.revents = 0;
        if (poll(&p, 1, (int)left) > 0 && (p.revents & POLLIN))
        {
            U8 bytes[256];
            const ssize_t n = read(port, bytes, sizeof bytes);
            ssize_t i;
            for (i = 0; i < n; ++i)
                queue_push(bytes[i]);
        }
        else if (p.revents & (POLLHUP | POLLERR))
        {
            /* the other end is gone: let the time pass without spinning */
            struct timespec rest;
            rest.tv_sec = (time_t)(left / 1000);
            rest.tv_nsec = (long)(left % 1000) * 1000000L;
            nanosleep(&rest, 0);
        }
        left = end - now_ms();
    } while (left > 0);
}
