// The quotation stored as a project in the trade database, and loaded back:
// the document's save and load over the project tables of g_PrjDatenbank
// (header QEBPRJ, addresses QEBPRJLI, follow-up WIEDERVO, sections PRJABSCH
// and lines PRJARTIK in the month folder, print settings PRJDRUCK), under
// the group lock of the project tables. Also the year folders, the
// reorganisation of the tables, and the customer load from ADRESSE/APADR.
//
// The program connects the document's save to SaveProjekt with
// VerbindeProjektAblage at start.
#pragma once

#include <string>

class CQEBDoc;

// 1 when the text is a date "dd.mm.yyyy" from 1900 to 2037 that exists.
int PruefeDatum(const std::string& text);

// Stores the quotation as a project. False when the user declined, a
// check failed, another instance holds the tables, or a row could not be
// written (the quotation then stays modified).
bool SaveProjekt(CQEBDoc& doc);

// Fills the document from the project of that number in the year in use.
// False when nothing was loaded (lock refused, a save the user asked for
// failed or was cancelled, project not found, no sections or lines).
bool LoadProjekt(CQEBDoc& doc, const std::string& projektNr);

// Rebuilds the lines of a project made with an older catalogue from the
// current one (lines no longer offered are dropped).
void KonvertiereArtikel(CQEBDoc& doc);

// The working year: root folder + "/" + the year ("%d").
void SetJahr(CQEBDoc& doc, int jahr);
// Data path and year from "VarnHANDEL.ini" ("Pfad", "Jahr").
void LeseHandelsEinstellungen(CQEBDoc& doc);
// The current business year: the trade database's ("VarnHANDEL.ini"
// [Datenbank] "Jahr", as the start centre's year change sets it), read
// anew on every call; the calendar year while the settings name none.
std::string Geschaeftsjahr();
// Its folder: "Pfad", which the start centre writes with the year, else
// root folder + "/" + the year.
std::string GeschaeftsjahrOrdner();
// The tables in the current business year's folder (created when missing;
// left alone when they are open there already); the document's current
// and project year become that year.
void WechsleInsAktuelleJahr(CQEBDoc& doc);
// The configured year, a blank, the district and a blank.
std::string VorschlagProjektNr(const std::string& bezirk);
// That beginning with the district of "VarnHANDEL.ini" and the smallest
// running number from 1 that no project of the table holds.
class CSetQebProjekte;
std::string NaechsteFreieProjektNr(CSetQebProjekte& projekte);
// Packs every project table of the working year (document command 32846).
void OnProjektTabellenPacken(CQEBDoc& doc);

// Fills the header's customer fields from ADRESSE and the active contact
// person of APADR (command "LOADKNR").
void LoadKunde(CQEBDoc& doc, const std::string& kundenNr);

// Every value a stored project keeps, one "name=value" line each, sections
// and lines in the order a load gives them (zv_qebprojekt "zeigen").
std::string ProjektFelder(const CQEBDoc& doc);

// Sets the document's project save (used when a changed quotation is
// closed), the customer discounts of RABATT and the business year of a
// new quotation.
void VerbindeProjektAblage(CQEBDoc& doc);
