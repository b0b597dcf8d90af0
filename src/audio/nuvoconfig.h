#pragma once
#include "audio/gateway.h"

namespace vtl {

// "Nuvo Configuratiescherm": the Nuvo gateway (20 zones).
class Tnuvo : public TAudioGateway {
    Q_OBJECT
public:
    explicit Tnuvo(QWidget* parent = nullptr);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20;   // zone names
};

} // namespace vtl
