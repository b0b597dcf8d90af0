#pragma once
#include "audio/gateway.h"

namespace vtl {

// "ArtSound Communicatie": the Art Sound gateway (8 zones).
class TARTSND : public TAudioGateway {
    Q_OBJECT
public:
    explicit TARTSND(QWidget* parent = nullptr);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;   // zone names
};

} // namespace vtl
