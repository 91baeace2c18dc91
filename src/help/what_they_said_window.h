#pragma once
#include <QString>

class QWidget;

// "Veltrano &Users' Comments...": a few things users wrote to us, in an
// information box titled "What They Said".
QString WhatTheySaidText();
void ShowWhatTheySaid(QWidget *owner);
