// The attachments tab of a card. Holds the tab's place until the attachments are built.

export default function AttachmentsTab({ cardId }: { cardId: number }) {
  return <section data-tab="attachments" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
