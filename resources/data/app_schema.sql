-- Tables of App.db: the category catalogue and the web applications. The main window only reads them.
CREATE TABLE DBClass (ClassId INTEGER PRIMARY KEY, ClassName TEXT, nFlag INTEGER, sUrl TEXT);
CREATE TABLE DAApp (ClassId INTEGER, nOrder INTEGER, AppName TEXT, AppUrl TEXT, AppWidth INTEGER,
                    AppHeight INTEGER, AppIco BLOB);
CREATE INDEX DAAppByClass ON DAApp (ClassId, nOrder);
