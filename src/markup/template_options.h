#pragma once
#include "state/editor_state.h"

#include <QString>

#include <array>
#include <cstddef>

// The check marks that configure the new-document template, and the tables
// that describe each of them once: the menus, the generators and the profile
// files all walk these tables, so an item's name, caption, start state and text
// live in exactly one place.

// Host name of the maker's web site, written into the generator meta line.
inline constexpr char kMakerHost[] = "www.veltrano.example";

// One check-mark item: its menu objectName, its caption and its state at start.
struct TemplateItem {
    const char *name;
    const char *caption;
    bool start;
};

// "New &File Setup": author details, <head>, <body>.
const std::array<TemplateItem, 3> &NewFileSetupItems();

// A line of the <head> section. The table is in the order the section is
// written (and profiles store it), which is not the menu order.
struct HeadOption {
    TemplateItem item;
    QString (*text)(const EditorState &state, const QString &nl);
};
inline constexpr std::size_t kHeadOptionCount = 10;
const std::array<HeadOption, kHeadOptionCount> &HeadOptions();

// An attribute of the <body> tag: `text`, then, when `value` is set, that
// field of the editor state (between double quotes when `quoted`). The table
// is in menu, generation and profile order; `start` is also the state that
// "Select Defaults" restores.
struct BodyAttribute {
    TemplateItem item;
    const char *text;
    QString EditorState::*value;
    bool quoted;
};
inline constexpr std::size_t kBodyAttributeCount = 23;
// The items from this index on are the script attributes, set apart in the menu.
inline constexpr std::size_t kFirstScriptAttribute = 20;
const std::array<BodyAttribute, kBodyAttributeCount> &BodyAttributes();

// "&Set Up <BODY> Attributes": each item asks for one Var_Body_ value, showing
// `label` in the input box.
struct BodyValueItem {
    const char *name;
    const char *caption;
    const char *label;
    QString EditorState::*value;
};
const std::array<BodyValueItem, 6> &BodyValueItems();

// The template's check marks. Plain data; the menus show it and write to it.
struct TemplateOptions {
    bool AddAuthorDetails = true;
    bool AddHead = true;
    bool AddBody = true;
    std::array<bool, kHeadOptionCount> head{};    // parallel to HeadOptions()
    std::array<bool, kBodyAttributeCount> body{}; // parallel to BodyAttributes()

    TemplateOptions(); // every item in its start state

    // Sets all twenty-three body attribute check marks ("Select All"/"None").
    void BA_Changer(bool TruFals);
    // "Select Defaults": body attributes back to their start states.
    void SelectDefaults();

    // The flag of the item with this objectName (any of the tables above but
    // the body values), or nullptr for an unknown name.
    bool *flag(const QString &itemName);
    bool isChecked(const QString &itemName) const;

    bool operator==(const TemplateOptions &other) const;
    bool operator!=(const TemplateOptions &other) const { return !(*this == other); }
};
