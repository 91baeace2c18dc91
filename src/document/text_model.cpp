#include "document/text_model.h"

namespace
{

// Gathers the pieces and sets them as one text.
class WholeTextLoader : public TextModel::Loader
{
public:
    WholeTextLoader(TextModel &model, qsizetype expectedBytes) : m_model(model)
    {
        m_bytes.reserve(expectedBytes);
    }
    bool append(QByteArrayView bytes) override
    {
        m_bytes.append(bytes);
        return true;
    }
    void commit(bool utf8, qsizetype) override { m_model.setBytes(m_bytes, utf8); }

private:
    TextModel &m_model;
    QByteArray m_bytes;
};

} // namespace

std::unique_ptr<TextModel::Loader> TextModel::startLoad(qsizetype expectedBytes)
{
    return std::make_unique<WholeTextLoader>(*this, expectedBytes);
}

bool TextModel::forEachPiece(const std::function<bool(QByteArrayView)> &visit) const
{
    const QByteArray all = bytes();
    for (qsizetype at = 0; at < all.size(); at += kPieceBytes)
        if (!visit(QByteArrayView(all).sliced(at, std::min(kPieceBytes, all.size() - at))))
            return false;
    return true;
}

TextModel::Snapshot TextModel::exchange(Snapshot state)
{
    Snapshot before = snapshot();
    restore(state);
    return before;
}
