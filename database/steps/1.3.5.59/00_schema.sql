/* Schema step from 1.3.5.59 to 1.3.5.60: tables, columns, keys, indexes and rows. */

/* This step changes no table, column, index or row; its procedures are in
   the other files of this folder. */
