/* The PC port of the sample's frame-sending routines: each call becomes one frame
 * of the serial register protocol on the serial device. */
#include "board.h"
#include "hmi_driver.h"
#include "serial_port.h"

#define FRAME_MAX 2048 /* the longest frame a module takes */
#define CMD_WRITE_REG 0x80
#define CMD_TRENDCHART_DATA_U8 0x90

/* CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF. */
static U16 crc16(const U8 *bytes, U16 count)
{
    U16 crc = 0xFFFF;
    U16 n;
    int bit;
    for (n = 0; n < count; ++n)
    {
        crc = (U16)(crc ^ bytes[n]);
        for (bit = 0; bit < 8; ++bit)
            crc = (U16)((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

/* Sends A5 5A, LEN, then the command and body already at frame[4..4+body);
 * with crc the two CRC bytes follow, low byte first. */
static void send_frame(U8 *frame, U16 body, int crc)
{
    U16 len = body;
    if (crc)
    {
        const U16 c = crc16(frame + 4, body);
        frame[4 + body] = (U8)(c & 0xFF);
        frame[5 + body] = (U8)(c >> 8);
        len = (U16)(len + 2);
    }
    frame[0] = 0xA5;
    frame[1] = 0x5A;
    frame[2] = (U8)(len >> 8);
    frame[3] = (U8)(len & 0xFF);
    board_send(frame, (U16)(len + 4));
}

void write_reg_u8(U16 addr, U8 value)
{
    U8 frame[4 + 4 + 2];
    frame[4] = CMD_WRITE_REG;
    frame[5] = (U8)(addr >> 8);
    frame[6] = (U8)(addr & 0xFF);
    frame[7] = value;
    send_frame(frame, 4, board_crc_on());
}

/* The text register takes the bytes up to and including a NUL; the sample's texts
 * carry none, so one is added. */
void write_reg_text(U16 addr, const char *text, U16 len)
{
    U8 frame[FRAME_MAX];
    U16 n;
    if (len > FRAME_MAX - 4 - 4 - 2)
        return; /* would not fit the module's frame */
    frame[4] = CMD_WRITE_REG;
    frame[5] = (U8)(addr >> 8);
    frame[6] = (U8)(addr & 0xFF);
    for (n = 0; n < len; ++n)
        frame[7 + n] = (U8)text[n];
    frame[7 + len] = 0;
    send_frame(frame, (U16)(len + 4), board_crc_on());
}

/* Samples go in frames of at most what the module takes; these frames never
 * carry a CRC. */
void update_trendchart_dataU8(U8 channel, const U8 *data, U16 count)
{
    U8 frame[FRAME_MAX];
    const U16 most = FRAME_MAX - 4 - 2;
    if (channel > 7)
        return;
    while (count > 0)
    {
        const U16 part = count < most ? count : most;
        U16 n;
        frame[4] = CMD_TRENDCHART_DATA_U8;
        frame[5] = (U8)(1u << channel);
        for (n = 0; n < part; ++n)
            frame[6 + n] = data[n];
        send_frame(frame, (U16)(part + 2), 0);
        data += part;
        count = (U16)(count - part);
    }
}
