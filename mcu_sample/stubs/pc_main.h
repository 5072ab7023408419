/* The PC build renames the sample's main (main=mcu_sample_main) so that a test
 * program can link it; this gives the renamed function its prototype. */
int main(void);
