-- The favourites table of Favorites.db, shipped empty. Columns in the order the favourites store writes them.
CREATE TABLE Fav (ClassId INTEGER PRIMARY KEY, ClassName TEXT, RootId INTEGER, Depth INTEGER, IsDir INTEGER,
                  FavUrl TEXT, IcoId INTEGER, AddDateTime TEXT, FavMd5 TEXT);
