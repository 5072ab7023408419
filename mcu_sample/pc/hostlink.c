/* The host-microcontroller sample on a PC: the sample's main loop writes its
 * frames to a serial device (a display module, or the simulator on a
 * pseudo-terminal) and prints the frames the module sends back.
 *
 *   mcu_sample_pc --port DEVICE [--baud N] [--crc] [--steps N]
 *
 * --crc adds the CRC to the register frames (for a project with CRC on); --steps
 * ends after N turns of the demonstration (10 ms each), else SIGINT or SIGTERM
 * ends it. Exit status: 0 after the steps or a stop, 1 when the device fails,
 * 2 for bad usage. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "board.h"

static void on_signal(int sig)
{
    (void)sig;
    board_request_stop();
}

static int usage(const char *self)
{
    fprintf(stderr, "usage: %s --port DEVICE [--baud N] [--crc] [--steps N]\n", self);
    return 2;
}

/* A whole decimal number from min to max. */
static int parse_number(const char *text, long min, long max, long *value)
{
    char *end = 0;
    const long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < min || v > max)
        return 0;
    *value = v;
    return 1;
}

int main(int argc, char **argv)
{
    BOARD_CONFIG config = {0, 115200, 0, 0};
    struct sigaction action;
    long value;
    int i;
    for (i = 1; i < argc; ++i)
    {
        if (strcmp(argv[i], "--crc") == 0)
            config.crc = 1;
        else if (i + 1 >= argc)
            return usage(argv[0]);
        else if (strcmp(argv[i], "--port") == 0)
            config.device = argv[++i];
        else if (strcmp(argv[i], "--baud") == 0 && parse_number(argv[i + 1], 1, 4000000, &value))
        {
            config.baud = value;
            ++i;
        }
        else if (strcmp(argv[i], "--steps") == 0 && parse_number(argv[i + 1], 0, 1000000000, &value))
        {
            config.steps = (unsigned)value;
            ++i;
        }
        else
            return usage(argv[0]);
    }
    if (!config.device)
        return usage(argv[0]);

    memset(&action, 0, sizeof action);
    action.sa_handler = on_signal;
    sigaction(SIGINT, &action, 0);
    sigaction(SIGTERM, &action, 0);
    return board_run(&config);
}
